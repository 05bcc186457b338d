#pragma once
// Ice over a cell, of one or two levels: it takes the cell's hits before the block beneath.
#include "elements/CrushUnit.h"

// The inline square accessors below need the complete class.
#include "board/Square.h"

#include "board/ObstacleType.h"

#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class SpriteRenderer;
}

class Obstacle : public CrushUnit {
public:
    bool isPoint = false;
    bool isCrushToNull = false;
    ObstacleType blockType = ObstacleType::Ice1;
    engine::Ref<Square> ParentSquare;

    engine::SpriteRenderer* spRenderer = nullptr;
    std::string spriteIce1;
    std::string spriteIce2;
    std::shared_ptr<engine::Template> skeAnimIceBroke1Template;
    std::shared_ptr<engine::Template> skeAnimIceBroke2Template;
    std::shared_ptr<engine::Template> collectionEffectTemplate;

    void SetBlockType(ObstacleType type);
    void Crush(BlockCrush* blockCrush) override;
    void ShowPreCrush() override {}
    void CrushScore(BlockCrush*) override {}
    bool OnCrushToReduceType(int reduce) override;
    bool IsCheckPoint() const override { return isPoint; }
    Square* GetParentSquare() const override { return ParentSquare.Get(); }
    int GetIndex() const override;
    bool IsCrushToNull() const { return isCrushToNull; }
    ObstacleType GetBlockType() const { return blockType; }
    void SmallHint();
    void ClearThisBlock();
};
