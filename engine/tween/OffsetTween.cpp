#include "engine/tween/OffsetTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

OffsetTween::OffsetTween(Object* target, Getter getter, Setter setter, Vibration::Track track, double duration,
                         bool snapping)
    : Tween(target, duration), getter_(std::move(getter)), setter_(std::move(setter)), track_(std::move(track)),
      snapping_(snapping) {}

void OffsetTween::Startup() { start_ = getter_(); }

Vector3 OffsetTween::OffsetAt(double seconds) const {
    const size_t n = track_.offsets.size();
    if (n == 0) return {};
    double begin = 0;
    size_t i = 0;
    // Float sums of the segment lengths may fall a hair short of the whole; the last segment takes it.
    while (i + 1 < n && seconds >= begin + track_.durations[i]) begin += track_.durations[i++];
    const double length = track_.durations[i];
    const double u = length > 0 ? std::clamp((seconds - begin) / length, 0.0, 1.0) : 1.0;
    const Vector3 from = i == 0 ? Vector3::zero() : track_.offsets[i - 1];
    const Vector3 to = track_.offsets[i];
    return from + (to - from) * static_cast<float>(EaseValue(track_.ease, u));
}

void OffsetTween::Render(double cycleTime, int cycle, Drive) {
    const double f = CycleFraction(cycleTime, cycle);
    if (f <= 0 || f >= 1) {
        setter_(start_);
        return;
    }
    // Straight from the clock when playing forwards: the segment boundaries then fall on exact frames.
    const bool backwards = loopType() == LoopType::Yoyo && cycle % 2 == 1;
    Vector3 v = start_ + OffsetAt(backwards ? Duration() - cycleTime : cycleTime);
    if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    setter_(v);
}

} // namespace engine
