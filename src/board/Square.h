#pragma once
// One cell of the board. For now only its status: the cell itself (layers, markers, hit area) comes
// with the board.
#include "framework/JsonData.h"

#include <cstdint>

class Square {
public:
    // Course while the tutorial marks the cell.
    enum class SquareStatus : int32_t {
        Normal = 0,
        Course = 1,
    };
};
DATA_ENUM(Square::SquareStatus, Normal, Course)
