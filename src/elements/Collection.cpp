/*
 * Shows a gem or star with a looping idle animation and lets the first hit collect it. Crush frees
 * the square at once, sends a second animation to the HUD counter and shrinks the object, which is
 * destroyed only when the shrink ends. Init picks the idle animation from blockType, so the kind
 * must be set before it runs.
 */
#include "elements/Collection.h"

#include "board/Square.h"
#include "framework/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void Collection::Init() {
    CrushUnit::Init();
    // A repeated Init replays the appearance but adds no second idle animation.
    if (_idle) return;
    const auto& idle = blockType == CollectionType::Star ? skeAnimStarIdleTemplate : skeAnimGemIdleTemplate;
    if (!idle) return;
    engine::GameObject* go = idle->Instantiate(&gameObject());
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    if (auto* skeleton = go->GetComponentInChildren<engine::SkeletonAnimation>();
        skeleton && !skeleton->isPlaying() && skeleton->HasAnimation("animation"))
        skeleton->Play("animation", true);
    _idle = go;
}

void Collection::SetBlockType(CollectionType type) {
    blockType = type;
    if (!spRenderer) return;
    const std::string& art = type == CollectionType::Star ? spriteStar : spriteGem;
    spRenderer->SetSprite(art.empty() ? engine::Sprite{} : engine::Sprite::Load(art));
}

void Collection::Crush(BlockCrush* blockCrush) {
    (void)blockCrush;
    // Two flags are needed: _isCollected stops further hits during the 0.2 s shrink, while
    // isCrushToNull turns true only at its end.
    if (isCrushToNull || _isCollected) return;
    _isCollected = true;
    SoundManager::Instance()->PlaySound(SoundType::game_connect);
    if (Square* square = ParentSquare.Get(); square && square->collection == this) square->collection = nullptr;

    const bool star = blockType == CollectionType::Star;
    engine::GameObject* got =
        PlayAnimationAt(star ? skeAnimStarGetTemplate : skeAnimGemGetTemplate, SquarePosition(), HudObject());
    FlyAnimation(got, star ? Target::Star : Target::Gem, 0.7, {-1, -2, 0});

    // The appear animation may still be running; the shrink takes over the scale.
    engine::Tweens::Kill(transform());
    // The object can be destroyed by other means, such as ClearThisBlock, before the shrink ends;
    // the Ref then gives null and the callback does nothing.
    const engine::Ref<Collection> self(this);
    engine::Tweens::Scale(transform(), 0.0f, 0.2).OnComplete([self] {
        Collection* c = self.Get();
        if (!c) return;
        c->isCrushToNull = true;
        engine::DestroyObject(&c->gameObject());
    });
}

bool Collection::OnCrushToReduceType(int reduce) {
    (void)reduce;
    // No level is lowered here, since a gem or star has just one; Crush collects without asking
    // this.
    return blockType == CollectionType::Gem || blockType == CollectionType::Star;
}

void Collection::SmallHint() { engine::Tweens::PunchRotation(transform(), {0, 0, 20}, 1, 4, 0.7f); }

void Collection::ClearThisBlock() { engine::DestroyImmediate(&gameObject()); }
