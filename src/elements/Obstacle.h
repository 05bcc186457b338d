#pragma once
// Ice over a cell, of one or two levels: it takes the cell's hits before the block beneath.
#include "elements/CellLayer.h"

#include "board/ObstacleType.h"

#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class SpriteRenderer;
}

class Obstacle : public CellLayer<ObstacleType> {
public:
    std::string spriteIce1;
    std::string spriteIce2;
    std::shared_ptr<engine::Template> skeAnimIceBroke1Template;
    std::shared_ptr<engine::Template> skeAnimIceBroke2Template;
    std::shared_ptr<engine::Template> collectionEffectTemplate;

    void SetBlockType(ObstacleType type);
    void Crush(BlockCrush* blockCrush) override;
    bool OnCrushToReduceType(int reduce) override;
    void SmallHint();
    void ClearThisBlock();
};
