#pragma once
// An open Catmull-Rom curve through waypoints, walked at constant speed: the curve's own parameter
// runs fast on short segments and slow on long ones, so positions are looked up by distance through a
// table of sampled lengths instead.
#include "engine/Vector3.h"

#include <vector>

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // `resolution` samples per waypoint make the length table; more is smoother and slower to build.
    explicit CatmullRomPath(std::vector<Vector3> waypoints, int resolution = 10);

    // The point at path parameter t in [0, 1]; each segment takes an equal share of t.
    Vector3 PointAt(double t) const;
    // The point at `fraction` of the path's length from its start; 0 and 1 give the end waypoints
    // exactly.
    Vector3 PointAtDistance(double fraction) const;
    double Length() const { return lengths_.empty() ? 0.0 : lengths_.back(); }
    const std::vector<Vector3>& Waypoints() const { return points_; }

private:
    Vector3 SegmentPoint(size_t segment, float u) const;

    std::vector<Vector3> points_;
    std::vector<double> lengths_; // cumulative, at t = k / samples for k = 0..samples
    int samples_ = 0;
};

} // namespace engine
