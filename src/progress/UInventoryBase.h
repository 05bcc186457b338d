#pragma once
// What both inventories of the player answer: the entry with a given id, if they hold one.
#include <string>

class UInventoryDataBase;

class UInventoryBase {
public:
    virtual ~UInventoryBase() = default;
    virtual UInventoryDataBase* GetData(const std::string& id) = 0;
};
