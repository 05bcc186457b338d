#pragma once
// An entry of a level's list of pieces offered first: a range of catalogue ids.
#include "framework/JsonData.h"

struct PresetGroup {
    int minId = 0;
    int maxId = 0;
    bool isSingle = true;
    bool operator==(const PresetGroup&) const = default;
};
DATA_RECORD(PresetGroup, minId, maxId, isSingle)
