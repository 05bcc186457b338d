#pragma once
// Plays a Vibration::Track (a punch or a shake) on a Vector3 value as offsets from its start. The user's
// ease is not used: the track's own segments give the motion its shape.
#include "engine/tween/Tween.h"
#include "engine/tween/Vibration.h"

#include <functional>

namespace engine {

class OffsetTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // With `snapping` every component shown is rounded to a whole number; the end still restores the
    // exact start.
    OffsetTween(Object* target, Getter getter, Setter setter, Vibration::Track track, double duration,
                bool snapping = false);

    Vector3 StartValue() const { return start_; }

protected:
    void Startup() override;
    void Render(double cycleTime, int cycle, Drive how) override;

private:
    Vector3 OffsetAt(double seconds) const;

    Getter getter_;
    Setter setter_;
    Vibration::Track track_;
    bool snapping_;
    Vector3 start_;
};

} // namespace engine
