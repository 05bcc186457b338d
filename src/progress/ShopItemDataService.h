#pragma once
// The shop table: the buyable items and the feature unlocks, with their prices, amounts and unlock levels.
#include "progress/ItemType.h"
#include "progress/ShopItemBaseData.h"

#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

#include <vector>

class ShopItemDataService : public TableSingleton<ShopItemDataService> {
public:
    std::vector<ShopItemBaseData> shopItemBaseDatas;
    std::vector<ShopItemBaseData> shopEffectItemBaseDatas;

    // The first item of `itemType`, else the first feature unlock of it, else null.
    const ShopItemBaseData* GetItem(ItemType itemType) const;
};
DATA_RECORD(ShopItemDataService, shopItemBaseDatas, shopEffectItemBaseDatas)
