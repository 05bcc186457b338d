/*
 * Gives destroyable units their appearance, their effects and the flight to a HUD counter. Both
 * flights take their duration from GetFlyTime, move an object along a Bezier curve and lower the
 * counter through LandOn when the tween completes. The callbacks hold the target by value and the
 * flying object by Ref, but not the unit, so the unit may be destroyed as soon as its flight has
 * been started.
 */
#include "elements/CrushUnit.h"

#include "board/Square.h"
#include "framework/BezierUtils.h"
#include "play/GamePlayingUIManager.h"
#include "play/TargetItem.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/ColorGradient.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Lowers the HUD counter of `target` when a flight lands; the HUD may have gone meanwhile.
void LandOn(Target target) {
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->SetSingleTarget(target, 1);
}

} // namespace

void CrushUnit::Init() {
    engine::Transform& t = transform();
    t.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(t, 1.0f, 0.5);
}

float CrushUnit::GetFlyTime(Target target) const {
    TargetItem* item = HudTargetItem(target);
    if (!item) return 0;
    // The counter sits on the HUD's plane; only the distance across that plane matters.
    const Vector3 from = transform().position();
    const Vector3 to = item->transform().position();
    // A counter 12 units away at the default speed of 8 is reached in 1.5 s. flySpeed is the
    // divisor and must not be 0.
    return engine::Vector2::Distance(from.xy(), to.xy()) / flySpeed;
}

Vector3 CrushUnit::SquarePosition() const {
    if (Square* square = GetParentSquare()) return square->transform().position();
    return transform().position();
}

GameObject* CrushUnit::HudObject() {
    GamePlayingUIManager* hud = GamePlayingUIManager::Get();
    return hud ? &hud->gameObject() : nullptr;
}

TargetItem* CrushUnit::HudTargetItem(Target target) {
    GamePlayingUIManager* hud = GamePlayingUIManager::Get();
    return hud ? hud->GetTargetItem(target) : nullptr;
}

GameObject* CrushUnit::PlayEffectAt(const std::shared_ptr<engine::Template>& effect, Vector3 pos, double life,
                                    GameObject* parent) {
    if (!effect) return nullptr;
    GameObject* go = effect->Instantiate(parent);
    go->transform().SetPosition(pos);
    if (auto* particles = go->GetComponent<engine::ParticleSystem>()) particles->Play();
    // The removal is already scheduled, so a caller must not keep the returned pointer beyond
    // `life` seconds.
    engine::DestroyObject(go, life);
    return go;
}

GameObject* CrushUnit::PlayAnimationAt(const std::shared_ptr<engine::Template>& anim, Vector3 pos, GameObject* parent) {
    if (!anim) return nullptr;
    GameObject* go = anim->Instantiate(parent);
    go->transform().SetPosition(pos);
    // The skeleton may sit on a child of the copy. Without one the copy is still returned, just
    // not animated.
    if (auto* skeleton = go->GetComponentInChildren<engine::SkeletonAnimation>()) skeleton->Play("animation", false);
    return go;
}

void CrushUnit::FlyParticle(const std::shared_ptr<engine::Template>& effect, Target target, Vector3 from,
                            engine::Vector2 spread, const FlightTint& tint, bool linear) const {
    TargetItem* item = HudTargetItem(target);
    if (!effect || !item) return;
    const float flyTime = GetFlyTime(target);
    const Vector3 end = item->transform().position();
    // The control point is drawn anew for each flight, so particles leaving the same cell take
    // different curves. A spread of {3, 2} shifts it by up to 3 units in x and 2 in y, either way.
    const Vector3 control =
        transform().position() +
        Vector3(engine::Random::Range(-spread.x, spread.x), engine::Random::Range(-spread.y, spread.y), 0);

    // The copy belongs to the counter's object rather than to the unit, which may be destroyed
    // right after this call.
    GameObject* go = effect->Instantiate(&item->gameObject());
    go->transform().SetPosition(from);
    auto* outer = go->GetComponent<engine::ParticleSystem>();
    if (outer) {
        // The particle has to last longer than its flight: 1.5 s in the air gives a lifetime of 2
        // s.
        outer->SetDuration(flyTime + 0.5f);
        outer->SetStartLifetime(flyTime + 0.5f);
        outer->SetStartColor({tint.first, engine::Color::white()});
    }
    // The inner particle is the first one below the root.
    for (engine::ParticleSystem* inner : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // The search can also return the root's own system, which was set up above.
        if (inner == outer) continue;
        inner->SetStartColor(tint.third);
        engine::ColorGradient fade;
        fade.AddColorKey(0, engine::Color::white());
        fade.AddColorKey(0.8f, tint.second);
        fade.AddAlphaKey(0, 1);
        // The inner particle stays opaque for the first 70% of its life and then fades to nothing,
        // while its colour reaches `second` at 80%.
        fade.AddAlphaKey(0.7f, 1);
        fade.AddAlphaKey(1, 0);
        inner->SetColorOverLifetime(fade);
        break;
    }
    // Played after the settings, so that the first particles already carry them.
    if (outer) outer->Play();

    engine::Ref<engine::Tween> flight = BezierUtils::DoBezier(go->transform(), control, end, flyTime, 10);
    if (engine::Tween* tween = flight.Get()) {
        if (linear) tween->SetEase(engine::Ease::Linear);
        const engine::Ref<GameObject> particle(go);
        tween->OnComplete([particle, target] {
            // The half second left after landing matches the extra 0.5 s of lifetime given above.
            if (GameObject* p = particle.Get()) engine::DestroyObject(p, 0.5);
            LandOn(target);
        });
    }
}

void CrushUnit::FlyAnimation(GameObject* anim, Target target, double pause, Vector3 controlOffset,
                             double linger) const {
    if (!anim) return;
    TargetItem* item = HudTargetItem(target);
    if (!item) {
        engine::DestroyObject(anim, 1);
        return;
    }
    const float flyTime = GetFlyTime(target);
    // An offset of {-1, -2, 0} for a unit at (2, 3) puts the control point at (1, 1), so the path
    // bends instead of running straight to the counter.
    const Vector3 control = transform().position() + controlOffset;
    engine::Ref<engine::Tween> flight =
        BezierUtils::DoBezier(anim->transform(), control, item->transform().position(), flyTime, 10);
    if (engine::Tween* tween = flight.Get()) {
        // The delay lets the animation play on the spot first. With a pause of 0.7 s and a flight
        // of 1.5 s the counter drops after 2.2 s.
        tween->SetDelay(pause);
        const engine::Ref<GameObject> flying(anim);
        tween->OnComplete([flying, target, linger] {
            if (GameObject* a = flying.Get()) engine::DestroyObject(a, linger);
            LandOn(target);
        });
    }
}
