#pragma once
// The record of one put's elimination: what it collected per target, its lines and its points.
#include "board/Target.h"

#include <vector>

class BlockCrush {
public:
    static constexpr int kTargetCount = 10;

    // Per Target value.
    std::vector<int> blockCrushData = std::vector<int>(kTargetCount, 0);
    int row = 0;
    int col = 0;
    int bomb3x3 = 0;
    // Normal blocks destroyed although no full line passes through them.
    int extraCubeCount = 0;
    bool isCrush = false;
    int score = 0;

    int Lines() const { return row + col + bomb3x3; }
    int& operator[](Target t) { return blockCrushData[static_cast<size_t>(t)]; }
    int operator[](Target t) const { return blockCrushData[static_cast<size_t>(t)]; }
};
