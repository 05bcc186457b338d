#pragma once
// The difficulty class of a piece, A the smallest and easiest; a level's BlockHard weights are indexed
// by it.
#include "framework/JsonData.h"

#include <cstdint>

enum class BlockGroupHardType : int32_t {
    A = 0,
    B = 1,
    C = 2,
    D = 3,
    E = 4,
    F = 5,
};
DATA_ENUM(BlockGroupHardType, A, F)
