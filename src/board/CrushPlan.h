#pragma once
// What one put's elimination decided for each cell, kept by that put's own sweeps. The next put may
// come while they still run and plans afresh on the squares' counters; the sweeps deliver from here,
// so that every block this put counted is also destroyed by it.
#include "board/BoardMask.h"

#include "engine/Ref.h"

#include <array>
#include <deque>
#include <vector>

class Block;

class CrushPlan {
public:
    // The hits the line sweeps deliver (`preNormalCrushCount`) and all planned hits (`preCrushCount`).
    std::array<int, BoardMask::kCells> lineHits{};
    std::array<int, BoardMask::kCells> allHits{};
    // The block each cell held when planned; a sweep leaves a cell alone whose block has changed since.
    std::array<engine::Ref<Block>, BoardMask::kCells> planned{};
    // Cells whose block this put counts as destroyed: the next put neither counts nor hits them again.
    BoardMask doomed;
    // The shared lists of the special sweeps the line sweeps start; they keep the plan alive.
    std::deque<std::vector<int>> chains;
};
