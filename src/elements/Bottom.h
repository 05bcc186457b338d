#pragma once
// Clods under a cell's block, of one or two levels; broken when the block above is eliminated.
#include "elements/CellLayer.h"

#include "board/BottomType.h"

#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class SpriteRenderer;
}

class Bottom : public CellLayer<BottomType> {
public:
    std::string spriteClods;
    std::string spriteClods2;
    std::shared_ptr<engine::Template> skeAnimEarthBroke1Template;
    std::shared_ptr<engine::Template> skeAnimEarthBroke2Template;

    void SetBlockType(BottomType type);
    void Crush(BlockCrush* blockCrush) override;
    bool OnCrushToReduceType(int reduce) override;
    void SmallHint();
    void ClearThisBlock();
};
