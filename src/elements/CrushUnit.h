#pragma once
// The common base of everything a hit can destroy: the appear animation and the flight to the HUD.
#include "elements/ICrush.h"

#include "board/Target.h"

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

class TargetItem;

class CrushUnit : public ICrush {
public:
    // Marks of the running elimination, set and cleared by the board.
    bool isPreCrush = false;
    bool isPreNormalCrush = false;
    int preCrushCount = 0;
    // Progress of a flight over its time (0..1 in, 0..1 out); linear unless set.
    std::function<float(float)> flyCurve;
    // World units per second.
    float flySpeed = 8;

    // Part of the board rather than of a piece in the tray.
    bool IsInGameField() const { return isInGameField_; }
    void SetIsInGameField(bool value) { isInGameField_ = value; }

    // Appears: scale 0 at once, growing to 1 over 0.5 s.
    virtual void Init();
    // Seconds a flight from here to the HUD counter of `target` takes; 0 when there is no such counter.
    float GetFlyTime(Target target) const;

protected:
    // The colours of a particle flying to a counter: its start colour lies between `first` and white,
    // its inner particle starts in `third` and turns towards `second` over its life.
    struct FlightTint {
        engine::Color first;
        engine::Color second;
        engine::Color third;
    };

    // Where the unit's square is; its own position when it stands on none.
    engine::Vector3 SquarePosition() const;
    // The HUD's object, which flying effects belong to so that they outlive the board's cells; null
    // without a HUD.
    static engine::GameObject* HudObject();
    // The HUD counter of `target`, or null (no HUD, or the level does not ask for it).
    static TargetItem* HudTargetItem(Target target);
    // A copy of `effect` at world position `pos` under `parent` (the scene root when null), its particles
    // played, removed after `life` seconds. Null without a template.
    static engine::GameObject* PlayEffectAt(const std::shared_ptr<engine::Template>& effect, engine::Vector3 pos,
                                            double life, engine::GameObject* parent = nullptr);
    // A copy of `anim` at world position `pos` under `parent`, playing "animation" once. Its removal is
    // the caller's. Null without a template.
    static engine::GameObject* PlayAnimationAt(const std::shared_ptr<engine::Template>& anim, engine::Vector3 pos,
                                               engine::GameObject* parent);
    // A particle of `effect` leaving `from` for the counter of `target` (no counter: nothing), curving
    // round the unit's position shifted by up to `spread`; it lowers the counter by one on arrival.
    void FlyParticle(const std::shared_ptr<engine::Template>& effect, Target target, engine::Vector3 from,
                     engine::Vector2 spread, const FlightTint& tint, bool linear) const;
    // Sends a break or collect animation already playing to the counter of `target` after `pause`,
    // curving round the unit's position shifted by `controlOffset`; on arrival the counter drops by one and
    // the animation goes after `linger` seconds. Without that counter it is removed after 1 s.
    void FlyAnimation(engine::GameObject* anim, Target target, double pause, engine::Vector3 controlOffset,
                      double linger = 0) const;

    bool isInGameField_ = false;
};
