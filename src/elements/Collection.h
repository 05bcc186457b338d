#pragma once
// A gem or a star under a cell's block, collected when the block above is eliminated.
#include "elements/CellLayer.h"

#include "board/CollectionType.h"

#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

class Collection : public CellLayer<CollectionType> {
public:
    std::string spriteGem;
    std::string spriteStar;
    std::shared_ptr<engine::Template> skeAnimGemIdleTemplate;
    std::shared_ptr<engine::Template> skeAnimStarIdleTemplate;
    std::shared_ptr<engine::Template> skeAnimGemGetTemplate;
    std::shared_ptr<engine::Template> skeAnimStarGetTemplate;

    // The base appearance, then the idle animation of its kind.
    void Init() override;
    void SetBlockType(CollectionType type);
    void Crush(BlockCrush* blockCrush) override;
    bool OnCrushToReduceType(int reduce) override;
    void SmallHint();
    void ClearThisBlock();

private:
    // Taken by its first hit; the shrink that follows must not collect it again.
    bool _isCollected = false;
    engine::Ref<engine::GameObject> _idle;
};
