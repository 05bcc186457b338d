/*
 * Spends the hits collected in curEffectCount on one cell, first on the obstacle and then on the
 * block. The two getters use the same count to name what those hits will reach, so they must be
 * asked before EffectCrush clears it.
 */
#include "board/Square.h"

#include "board/BlockType.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/ICrush.h"
#include "elements/Obstacle.h"

#include <algorithm>

namespace {

bool IsBoard(BlockType t) { return t == BlockType::Solid || t == BlockType::Solid2; }
bool IsSpecial(BlockType t) { return t >= BlockType::CrushRow && t <= BlockType::Crush3x3; }

} // namespace

Block* Square::GetCurEffectTarget() const {
    Block* b = block.Get();
    if (!b || HitsAfterIce(curEffectCount) <= 0) return nullptr;
    return IsSpecial(b->blockType) && !b->IsCrushEffect ? b : nullptr;
}

ICrush* Square::GetCurEffectTargetICrush() const {
    if (Obstacle* ice = obstacle.Get(); ice && curEffectCount > 0 && curEffectCount <= IceStrength()) return ice;
    return block.Get();
}

void Square::EffectCrush() {
    int h = curEffectCount;
    curEffectCount = 0;
    if (obstacle && h > 0) {
        // With a strength of 2 and 3 hits, two go to the obstacle and one is left for the block.
        const int strength = IceStrength();
        for (int i = 0; i < std::min(h, strength) && obstacle; ++i) obstacle->Crush(nullptr);
        h -= strength;
    }
    if (h <= 0 || !block) return;

    if (!IsBoard(block->blockType)) {
        block->Crush(nullptr);
        if (collection) collection->Crush(nullptr);
        if (bottom) bottom->Crush(nullptr);
        return;
    }
    // Two hits on a Solid2 crush the board twice but the clods once: lastLayer is read before each
    // Crush, which may change the type or empty the cell.
    for (int i = 0; i < h && block; ++i) {
        // The clods under a board break with its last layer.
        const bool lastLayer = block->blockType == BlockType::Solid;
        block->Crush(nullptr);
        if (lastLayer && bottom) bottom->Crush(nullptr);
    }
}
