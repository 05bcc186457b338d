#pragma once
// Both inventories of the player.
#include "progress/UConsumableInventory.h"
#include "progress/UToolInventory.h"

#include "framework/JsonData.h"

#include <string>

class UserInventory {
public:
    UConsumableInventory consumable;
    UToolInventory tool;

    UInventoryDataBase* GetInventory(const std::string& id) {
        if (UInventoryDataBase* found = consumable.GetData(id)) return found;
        return tool.GetData(id);
    }
    // Two videos watched today give unlimited energy until the day ends.
    bool IsNoLimitEnergy() const { return consumable.noLimitEnergyVideoCount >= 2; }
};
DATA_RECORD(UserInventory, consumable, tool)
