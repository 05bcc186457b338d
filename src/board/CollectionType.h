#pragma once
// A collectible lying on a cell.
#include "framework/JsonData.h"

#include <cstdint>

enum class CollectionType : int32_t {
    None = 0,
    Gem = 1,
    Star = 2,
};
DATA_ENUM(CollectionType, None, Star)
