#pragma once
// A gem or a star under a cell's block, collected when the block above is eliminated.
#include "elements/CrushUnit.h"

// The inline square accessors below need the complete class.
#include "board/Square.h"

#include "board/CollectionType.h"

#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

class Collection : public CrushUnit {
public:
    bool isPoint = false;
    bool isCrushToNull = false;
    CollectionType blockType = CollectionType::Gem;
    engine::Ref<Square> ParentSquare;

    engine::SpriteRenderer* spRenderer = nullptr;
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
    void ShowPreCrush() override {}
    void CrushScore(BlockCrush*) override {}
    bool OnCrushToReduceType(int reduce) override;
    bool IsCheckPoint() const override { return isPoint; }
    Square* GetParentSquare() const override { return ParentSquare.Get(); }
    int GetIndex() const override;
    bool IsCrushToNull() const { return isCrushToNull; }
    CollectionType GetBlockType() const { return blockType; }
    void SmallHint();
    void ClearThisBlock();

private:
    // Taken by its first hit; the shrink that follows must not collect it again.
    bool _isCollected = false;
    engine::Ref<engine::GameObject> _idle;
};
