/*
 * Builds the curve at startup, then turns each cycle time into an eased share of its length and
 * hands the resulting point to the setter.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

namespace engine {

PathTween::PathTween(Object* target, Getter getter, Setter setter, std::vector<Vector3> waypoints, double duration,
                     int resolution)
    : Tween(target, duration), getter_(std::move(getter)), setter_(std::move(setter)),
      waypoints_(std::move(waypoints)), resolution_(resolution) {}

void PathTween::Startup() {
    std::vector<Vector3> points = waypoints_;
    const Vector3 here = getter_();
    // Works on a copy, so waypoints_ stays as given and only the built path holds the extra start.
    if (points.empty() || points.front() != here) points.insert(points.begin(), here);
    path_ = CatmullRomPath(std::move(points), resolution_);
}

void PathTween::Render(double cycleTime, int cycle, Drive) {
    // Overshooting eases would leave the curve's ends, where it is not defined; hold at the ends.
    const double along = std::clamp(Eased(CycleFraction(cycleTime, cycle)), 0.0, 1.0);
    Vector3 p = path_.PointAtDistance(along);
    if (loopType() == LoopType::Incremental && cycle > 0) {
        // Uses the built path, inserted start included: from x = 0 to 5, cycle 2 is shifted by 10.
        const auto& w = path_.Waypoints();
        p += (w.back() - w.front()) * static_cast<float>(cycle);
    }
    setter_(p);
}

} // namespace engine
