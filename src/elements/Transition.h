#pragma once
// A conveyor-belt marking of a cell. Levels may carry belts, but nothing moves along them yet: the
// board places none and a level with belts plays as if they were absent.
#include "board/TransitionDirType.h"
#include "board/TransitionType.h"

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

class Square;
namespace engine {
class SpriteRenderer;
}

class Transition : public engine::Component {
public:
    TransitionDirType blockType = TransitionDirType::None;
    TransitionType transitionType = TransitionType::None;
    engine::Ref<Square> ParentSquare;

    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::string spriteUp, spriteDown, spriteLeft, spriteRight, spriteHead, spriteTail;

    void SetBlockType(TransitionDirType type);
    void SetHeadOrTail(TransitionType type);
    void Init(Square* square);
};
