#pragma once
// A level's weights of the six piece classes, BlockGroupHardType A to F.
#include "framework/JsonData.h"

struct BlockHard {
    int A = 0;
    int B = 0;
    int C = 0;
    int D = 0;
    int E = 0;
    int F = 0;
    bool operator==(const BlockHard&) const = default;
};
DATA_RECORD(BlockHard, A, B, C, D, E, F)
