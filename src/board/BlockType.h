#pragma once
// What stands on a cell: a plain block, a special block that clears its row, column or 3x3 area, or a
// wooden board (Solid takes one hit, Solid2 two).
#include "framework/JsonData.h"

#include <cstdint>

enum class BlockType : int32_t {
    None = 0,
    Normal = 1,
    CrushRow = 2,
    CrushCol = 3,
    Crush3x3 = 4,
    Solid = 5,
    Solid2 = 6,
};
DATA_ENUM(BlockType, None, Solid2)
