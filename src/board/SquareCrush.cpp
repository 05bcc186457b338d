/*
 * Works out what a number of hits does to a cell, first as a preview and then for real.
 * StatisScoreTheSquare reads the counters and adds the expected clears to a BlockCrush without
 * hitting a layer, while SingleCrushTheSquare calls Crush on the layers themselves. In both, ice
 * uses up hits equal to its strength before the block gets the rest, so a change to one has to be
 * matched in the other. ResetCrushStatus clears the counters and marks between previews. The two
 * CrushThisSquare methods ignore the counters.
 */
#include "board/Square.h"

#include "board/BlockCrush.h"
#include "board/BlockType.h"
#include "board/BottomType.h"
#include "board/CollectionType.h"
#include "board/ObstacleType.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/ICrush.h"
#include "elements/Obstacle.h"
#include "framework/SoundManager.h"

#include <algorithm>

namespace {

bool IsBoard(BlockType t) { return t == BlockType::Solid || t == BlockType::Solid2; }
// These range checks depend on the order in which BlockType declares its values; a type inserted
// between the bounds is included automatically.
bool IsBreakable(BlockType t) { return t >= BlockType::Normal && t <= BlockType::Crush3x3; }
bool IsSpecial(BlockType t) { return t >= BlockType::CrushRow && t <= BlockType::Crush3x3; }

void ClearMarks(CrushUnit* unit, bool& isPoint) {
    isPoint = false;
    unit->isPreCrush = false;
    unit->isPreNormalCrush = false;
    unit->preCrushCount = 0;
}

} // namespace

int Square::IceStrength() const {
    Obstacle* ice = obstacle.Get();
    // The enum value is the strength itself, so Ice2 gives 2.
    return ice ? std::max(0, static_cast<int>(ice->blockType)) : 0;
}

// The result goes negative when the ice outlasts the hits: one hit on Ice2 gives -1. Callers
// therefore test for more than 0.
int Square::HitsAfterIce(int h) const {
    if (obstacle && h > 0) return h - IceStrength();
    return h;
}

// Ice is listed from the first hit, even if it survives. With Ice1 over a normal block, one hit
// lists only the ice and two hits list both.
std::vector<engine::Ref<ICrush>> Square::TargetsFor(int h) const {
    std::vector<engine::Ref<ICrush>> targets;
    if (Obstacle* ice = obstacle.Get(); ice && h > 0) targets.emplace_back(ice);
    if (Block* b = block.Get(); b && HitsAfterIce(h) > 0 && IsBreakable(b->blockType)) targets.emplace_back(b);
    return targets;
}

std::vector<engine::Ref<ICrush>> Square::GetCurTarget() const { return TargetsFor(preCrushCount); }

std::vector<engine::Ref<ICrush>> Square::GetCurTargetForAfterPut() const { return TargetsFor(preCrushCountForAfterPut); }

Block* Square::GetCurEffectTargetData() const {
    Block* b = block.Get();
    if (!b || HitsAfterIce(preCrushCount) <= 0) return nullptr;
    // A block whose IsCrushEffect is already set is skipped; the board variant below does not look
    // at that flag.
    return IsSpecial(b->blockType) && !b->IsCrushEffect ? b : nullptr;
}

Block* Square::GetCurEffectTargetDataForBoard() const {
    Block* b = block.Get();
    if (!b || HitsAfterIce(preCrushCount) <= 0) return nullptr;
    return IsBreakable(b->blockType) ? b : nullptr;
}

bool Square::IsPreCrushSquare() const {
    Bottom* bt = bottom.Get();
    Block* b = block.Get();
    Obstacle* ice = obstacle.Get();
    // A cell with no layers is never marked, even when hits were counted on it.
    if (!bt && !b && !collection && !ice) return false;
    if (preNormalCrushCount > 0 || preCrushCount > 0) return true;
    return (ice && ice->isPreCrush) || (b && b->isPreCrush) || (bt && bt->isPreCrush);
}

void Square::ResetCrushStatus() {
    if (Bottom* bt = bottom.Get()) ClearMarks(bt, bt->isPoint);
    if (Block* b = block.Get()) ClearMarks(b, b->isPoint);
    if (Collection* c = collection.Get()) ClearMarks(c, c->isPoint);
    if (Obstacle* ice = obstacle.Get()) ClearMarks(ice, ice->isPoint);
    preCrushCount = 0;
    preNormalCrushCount = 0;
    preCrushCountForAfterPut = 0;
    isColCrush = false;
}

void Square::StatisScoreTheSquare(BlockCrush& blockCrush) {
    const int h = preCrushCount;
    int r = h;
    int absorbed = 0;
    if (obstacle) {
        const int strength = IceStrength();
        if (strength > 0 && h >= strength) blockCrush[Target::Ice] += 1;
        // With Ice2 and three hits, the ice counts as cleared, absorbed is 2 and one hit is left
        // for the block.
        absorbed = std::min(h, strength);
        r = h - strength;
    }
    Block* b = block.Get();
    if (r <= 0 || !b) return;

    const bool singleClods = bottom && bottom->blockType == BottomType::Clods;
    if (b->blockType == BlockType::Normal) {
        b->isPreCrush = true;
        // The block counts as normally crushed only if those hits alone outnumber what the ice
        // absorbed: behind Ice2, a preNormalCrushCount of 2 is not enough, 3 is.
        if (preNormalCrushCount > absorbed) b->isPreNormalCrush = true;
        // Relies on the block targets following blueBlock in the same order as the colours in
        // BlockColorType.
        blockCrush[static_cast<Target>(static_cast<int>(Target::blueBlock) + static_cast<int>(b->blockColorType))] += 1;
        if (singleClods) blockCrush[Target::Clods] += 1;
        if (Collection* c = collection.Get()) {
            if (c->blockType == CollectionType::Gem) blockCrush[Target::Gem] += 1;
            else if (c->blockType == CollectionType::Star) blockCrush[Target::Star] += 1;
        }
    } else if (IsBoard(b->blockType)) {
        // A Solid2 board with one hit left adds nothing; with two it adds one board, plus its
        // single clods.
        const int needed = b->blockType == BlockType::Solid2 ? 2 : 1;
        if (r >= needed) {
            blockCrush[Target::Board] += 1;
            if (singleClods) blockCrush[Target::Clods] += 1;
        }
    }
}

void Square::SingleCrushTheSquare(BlockCrush* blockCrush) { SingleCrushTheSquare(blockCrush, preNormalCrushCount); }

void Square::SingleCrushTheSquare(BlockCrush* blockCrush, int hits) {
    int h = hits;
    if (obstacle && h > 0) {
        const int strength = IceStrength();
        // The strength is read before the loop because Crush can change the ice, and the reference
        // is checked again each round because the ice may be gone.
        for (int i = 0; i < std::min(h, strength) && obstacle; ++i) obstacle->Crush(blockCrush);
        h -= strength;
    }
    if (h <= 0 || !block) return;

    // Anything but a board takes a single crush however many hits remain, and the collectible and
    // clods take one each with it.
    if (!IsBoard(block->blockType)) {
        block->Crush(blockCrush);
        if (collection) collection->Crush(blockCrush);
        if (bottom) bottom->Crush(blockCrush);
        return;
    }
    // Two hits on Solid2 over clods: the first only weakens the board, the second finds Solid and
    // breaks the clods too. Hits left once the block is gone are dropped.
    for (int i = 0; i < h && block; ++i) {
        // The clods under a board break with the board's last layer, not with the first.
        const bool lastLayer = block->blockType == BlockType::Solid;
        block->Crush(blockCrush);
        if (lastLayer && bottom) bottom->Crush(blockCrush);
    }
}

void Square::CrushThisSquareOnce() {
    // Ice takes the hit alone and shields everything below it. Without ice or a block nothing
    // happens, even if clods are there.
    if (obstacle) {
        obstacle->Crush(nullptr);
        return;
    }
    if (!block) return;
    block->Crush(nullptr);
    if (collection) collection->Crush(nullptr);
    if (bottom) bottom->Crush(nullptr);
}

void Square::CrushThisSquare() {
    // Read now, because the reference is gone by the time the sound is chosen.
    const bool hadBlock = static_cast<bool>(block);
    // A layer of two strengths survives its single hit; it goes too, since the cell forgets it.
    auto crushAway = [](auto& layer) {
        if (auto* unit = layer.Get()) {
            unit->Crush(nullptr);
            // The reference is asked again instead of reusing unit, since Crush may already have
            // removed the layer.
            if (auto* left = layer.Get()) left->ClearThisBlock();
        }
        layer = nullptr;
    };
    crushAway(bottom);
    crushAway(block);
    crushAway(collection);
    crushAway(obstacle);
    LayersChanged();
    if (hadBlock) SoundManager::Instance()->PlaySound(SoundType::game_eliminateSingle);
}
