#pragma once
// A tool of the tool inventory; tools have a level on top of their count.
#include "progress/UInventoryDataBase.h"

class UToolData : public UInventoryDataBase {
public:
    int lv = 1;
};
DATA_RECORD(UToolData, id, amount, lv)
