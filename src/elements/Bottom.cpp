/*
 * Takes one layer off a cell's clods per hit and removes them with the last layer. Crush asks
 * OnCrushToReduceType to play the break animation and lower the kind. A false answer leaves the
 * object in place, a true one detaches it from its square and destroys it.
 */
#include "elements/Bottom.h"

#include "board/Square.h"
#include "framework/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void Bottom::SetBlockType(BottomType type) {
    blockType = type;
    if (!spRenderer) return;
    const std::string& art = type == BottomType::Clods2 ? spriteClods2 : spriteClods;
    spRenderer->SetSprite(art.empty() ? engine::Sprite{} : engine::Sprite::Load(art));
}

void Bottom::Crush(BlockCrush* blockCrush) {
    (void)blockCrush;
    if (isCrushToNull) return;
    // The sound is chosen before the reduction, because SetBlockType overwrites the kind that was
    // hit.
    if (blockType == BottomType::Clods) SoundManager::Instance()->PlaySound(SoundType::game_elementClod);
    else if (blockType == BottomType::Clods2) SoundManager::Instance()->PlaySound(SoundType::game_elementClod2);
    if (!OnCrushToReduceType(1)) return;
    if (Square* square = ParentSquare.Get(); square && square->bottom == this) square->bottom = nullptr;
    isCrushToNull = true;
    // Nothing after this may touch the unit. The break animation hangs under the HUD or the scene
    // root, so it flies on.
    engine::DestroyImmediate(&gameObject());
}

bool Bottom::OnCrushToReduceType(int reduce) {
    if (blockType != BottomType::Clods && blockType != BottomType::Clods2) return false;
    engine::GameObject* broke =
        PlayAnimationAt(blockType == BottomType::Clods2 ? skeAnimEarthBroke2Template : skeAnimEarthBroke1Template,
                        SquarePosition(), HudObject());
    // With a reduce of 1, kind 2 leaves 1 and only swaps the picture, while kind 1 leaves 0 and
    // ends the clods.
    const int left = static_cast<int>(blockType) - reduce;
    if (left > 0) {
        SetBlockType(static_cast<BottomType>(left));
        if (broke) engine::DestroyObject(broke, 1);
        return false;
    }
    // The last layer's clods are carried to their counter.
    FlyAnimation(broke, Target::Clods, 0.7, {-1, -2, 0});
    return true;
}

void Bottom::SmallHint() { engine::Tweens::PunchRotation(transform(), {0, 0, 9}, 1, 4, 0.7f); }

void Bottom::ClearThisBlock() { engine::DestroyImmediate(&gameObject()); }
