/*
 * Gives a cell's marking the picture of its kind and hangs it on its square.
 */
#include "elements/ChangeBlock.h"

#include "board/Square.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

void ChangeBlock::SetBlockType(ChangeBlockType type) {
    blockType = type;
    // Stays null for a kind without a picture, which leaves the current sprite alone.
    const std::string* art = nullptr;
    switch (type) {
    case ChangeBlockType::Board_bomb: art = &spriteBomb; break;
    case ChangeBlockType::Board_lightingCol: art = &spriteLightningCol; break;
    case ChangeBlockType::Board_lightingRow: art = &spriteLightningRow; break;
    default: break;
    }
    if (art && spriteRenderer) spriteRenderer->SetSprite(engine::Sprite::Load(*art));
}

void ChangeBlock::Init(Square* square) {
    if (square) {
        gameObject().SetParent(&square->gameObject(), false);
        // Reset after the parenting, so that the marking sits at the square's own origin.
        transform().ResetLocal();
    }
    ParentSquare = square;
}
