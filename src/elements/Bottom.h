#pragma once
// Clods under a cell's block, of one or two levels; broken when the block above is eliminated.
#include "elements/CrushUnit.h"

// The inline square accessors below need the complete class.
#include "board/Square.h"

#include "board/BottomType.h"

#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class SpriteRenderer;
}

class Bottom : public CrushUnit {
public:
    bool isPoint = false;
    bool isCrushToNull = false;
    BottomType blockType = BottomType::Clods;
    engine::Ref<Square> ParentSquare;

    engine::SpriteRenderer* spRenderer = nullptr;
    std::string spriteClods;
    std::string spriteClods2;
    std::shared_ptr<engine::Template> skeAnimEarthBroke1Template;
    std::shared_ptr<engine::Template> skeAnimEarthBroke2Template;

    void SetBlockType(BottomType type);
    void Crush(BlockCrush* blockCrush) override;
    void ShowPreCrush() override {}
    void CrushScore(BlockCrush*) override {}
    bool OnCrushToReduceType(int reduce) override;
    bool IsCheckPoint() const override { return isPoint; }
    Square* GetParentSquare() const override { return ParentSquare.Get(); }
    int GetIndex() const override;
    bool IsCrushToNull() const { return isCrushToNull; }
    BottomType GetBlockType() const { return blockType; }
    void SmallHint();
    void ClearThisBlock();
};
