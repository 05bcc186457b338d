#pragma once
// A board-changing cell: a block put on it becomes a row, column or 3x3 special block.
#include "framework/JsonData.h"

#include <cstdint>

enum class ChangeBlockType : int32_t {
    None = 0,
    Board_lightingRow = 1,
    Board_lightingCol = 2,
    Board_bomb = 3,
};
DATA_ENUM(ChangeBlockType, None, Board_bomb)
