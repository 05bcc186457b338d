#pragma once
// The light behind the result's stars: each time it is shown it grows in from nothing and then, if asked,
// breathes slowly (a little larger and back) for as long as it stays up. On real time, so that it plays
// the same whatever the game's time scale.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Tween;
}

class ResultShine : public engine::Component {
public:
    double growTime = 0.45;
    // Zero: no breathing.
    float breatheScale = 0;
    double breatheTime = 1.4;

protected:
    void Enable() override;
    void Disable() override;

private:
    engine::Ref<engine::Tween> grow_, breathe_;
};
