/*
 * Gives the block colours fixed int32_t values, to which BlockGroup::SetGroupColor casts plain
 * ints.
 */
#pragma once
// The four block colours.
#include "framework/JsonData.h"

#include <cstdint>

enum class BlockColorType : int32_t {
    blue = 0,
    green = 1,
    orange = 2,
    pink = 3,
};
DATA_ENUM(BlockColorType, blue, pink)
