/*
 * Shows a belt marking's direction and places it on its square. The head or tail mark is stored
 * without touching the picture.
 */
#include "elements/Transition.h"

#include "board/Square.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

void Transition::SetBlockType(TransitionDirType type) {
    blockType = type;
    // Stays null for a direction outside the four below, and the sprite is then kept.
    const std::string* art = nullptr;
    switch (type) {
    case TransitionDirType::belt_up: art = &spriteUp; break;
    case TransitionDirType::belt_down: art = &spriteDown; break;
    case TransitionDirType::belt_left: art = &spriteLeft; break;
    case TransitionDirType::belt_right: art = &spriteRight; break;
    default: break;
    }
    // No belt art exists yet; an unnamed picture leaves the belt as it was.
    if (art && !art->empty() && spriteRenderer) spriteRenderer->SetSprite(engine::Sprite::Load(*art));
}

void Transition::SetHeadOrTail(TransitionType type) { transitionType = type; }

void Transition::Init(Square* square) {
    if (square) {
        gameObject().SetParent(&square->gameObject(), false);
        transform().ResetLocal();
    }
    // A null square clears the link but leaves the object under its present parent.
    ParentSquare = square;
}
