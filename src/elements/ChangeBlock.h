#pragma once
// A permanent marking of a cell that turns every block put down on it into a special block.
#include "board/ChangeBlockType.h"

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

class Square;
namespace engine {
class SpriteRenderer;
}

class ChangeBlock : public engine::Component {
public:
    ChangeBlockType blockType = ChangeBlockType::None;
    engine::Ref<Square> ParentSquare;

    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::string spriteLightningRow;
    std::string spriteLightningCol;
    std::string spriteBomb;

    void SetBlockType(ChangeBlockType type);
    void Init(Square* square);
};
