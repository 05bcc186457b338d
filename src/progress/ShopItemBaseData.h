#pragma once
// One row of the shop table; also the entry type of the reward dialog, where only itemType and getCount
// matter.
#include "progress/ItemType.h"
#include "progress/PriceType.h"

#include "framework/JsonData.h"

#include <string>

struct ShopItemBaseData {
    int itemId = 0;
    std::string name;
    ItemType itemType = ItemType::Gold;
    PriceType priceType = PriceType::Gold;
    // Gold asked for one purchase.
    int itemPriceCount = 0;
    int getCount = 1;
    // The icon, by art name.
    std::string sprite;
    std::string info;
    // The first level at which the feature unlocks.
    int unlockStage = 0;
};
DATA_RECORD(ShopItemBaseData, itemId, name, itemType, priceType, itemPriceCount, getCount, sprite, info, unlockStage)
