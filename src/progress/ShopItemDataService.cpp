/*
 * Looks up a shop row with a linear walk through both lists; the result points into the table and
 * is not a copy.
 */
#include "progress/ShopItemDataService.h"

const ShopItemBaseData* ShopItemDataService::GetItem(ItemType itemType) const {
    for (const auto* list : {&shopItemBaseDatas, &shopEffectItemBaseDatas})
        for (const ShopItemBaseData& row : *list)
            if (row.itemType == itemType) return &row;
    return nullptr;
}
