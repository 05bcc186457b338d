/*
 * Wears ice down hit by hit: Crush has OnCrushToReduceType take one level, which either puts on
 * the lower level through SetBlockType or reports the ice gone. Only in the second case does Crush
 * send off the particles, detach from the square and destroy the object.
 */
#include "elements/Obstacle.h"

#include "board/Square.h"
#include "framework/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {

engine::Color Hex(const char* text) { return engine::Color::FromHex(text).value_or(engine::Color::white()); }

} // namespace

void Obstacle::SetBlockType(ObstacleType type) {
    blockType = type;
    // A square that does not hold this ice is not told, so a level can be set before the ice is
    // attached.
    if (Square* square = ParentSquare.Get(); square && square->obstacle == this) square->LayersChanged();
    if (!spRenderer) return;
    const std::string& art = type == ObstacleType::Ice2 ? spriteIce2 : spriteIce1;
    spRenderer->SetSprite(art.empty() ? engine::Sprite{} : engine::Sprite::Load(art));
}

void Obstacle::Crush(BlockCrush* blockCrush) {
    (void)blockCrush;
    if (isCrushToNull || !OnCrushToReduceType(1)) return;
    FlyParticle(collectionEffectTemplate, Target::Ice, SquarePosition(), {3, 2},
                {Hex("#77F9FF"), Hex("#75F4FF"), Hex("#92FCFF")}, false);
    // The square lets go before the object dies, and LayersChanged comes after the pointer is
    // cleared so that it finds the cell without this ice.
    if (Square* square = ParentSquare.Get(); square && square->obstacle == this) {
        square->obstacle = nullptr;
        square->LayersChanged();
    }
    isCrushToNull = true;
    engine::DestroyImmediate(&gameObject());
}

bool Obstacle::OnCrushToReduceType(int reduce) {
    if (blockType != ObstacleType::Ice1 && blockType != ObstacleType::Ice2) return false;
    const bool twoLayers = blockType == ObstacleType::Ice2;
    SoundManager::Instance()->PlaySound(twoLayers ? SoundType::game_elementIce2 : SoundType::game_elementIce);
    // The shatter hangs on the square, not on the ice: Crush destroys the ice at once, while the
    // effect stays for 2 seconds.
    if (const auto& anim = twoLayers ? skeAnimIceBroke2Template : skeAnimIceBroke1Template) {
        Square* square = ParentSquare.Get();
        engine::GameObject* broke = anim->Instantiate(square ? &square->gameObject() : nullptr);
        if (square) broke->transform().SetLocalPosition({0, 0, 0});
        else broke->transform().SetPosition(transform().position());
        broke->transform().SetLocalScale({1, 1, 1});
        if (auto* skeleton = broke->GetComponentInChildren<engine::SkeletonAnimation>())
            skeleton->Play("animation", false);
        engine::DestroyObject(broke, 2);
    }
    // The enumerator's number is the level: with `reduce` 1, a 2 becomes 1 and the ice stays, a 1
    // becomes 0 and it breaks.
    const int left = static_cast<int>(blockType) - reduce;
    if (left > 0) {
        SetBlockType(static_cast<ObstacleType>(left));
        return false;
    }
    return true;
}

void Obstacle::SmallHint() { engine::Tweens::PunchRotation(transform(), {0, 0, 20}, 1, 4, 0.7f); }

void Obstacle::ClearThisBlock() { engine::DestroyImmediate(&gameObject()); }
