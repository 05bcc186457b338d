#pragma once
// One entry of an inventory: an item id and how many of it the player holds.
#include "framework/JsonData.h"

#include <string>

class UInventoryDataBase {
public:
    virtual ~UInventoryDataBase() = default;

    std::string id;
    int amount = 0;
};
DATA_RECORD(UInventoryDataBase, id, amount)
