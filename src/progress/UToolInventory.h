#pragma once
// The player's tools. Nothing in the game uses them yet; they travel with the stored record.
#include "progress/UInventoryBase.h"
#include "progress/UToolData.h"

class UToolInventory : public UInventoryBase {
public:
    UToolData builder;
    UToolData location;

    UInventoryDataBase* GetData(const std::string& id) override {
        if (id == builder.id) return &builder;
        if (id == location.id) return &location;
        return nullptr;
    }
};
DATA_RECORD(UToolInventory, builder, location)
