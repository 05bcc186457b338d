#pragma once
// What lies under a cell. The number is the strength: Clods2 takes two hits.
#include "framework/JsonData.h"

#include <cstdint>

enum class BottomType : int32_t {
    None = 0,
    Clods = 1,
    Clods2 = 2,
};
DATA_ENUM(BottomType, None, Clods2)
