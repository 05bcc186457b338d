/*
 * Samples the curve into a table of summed straight-line lengths, then inverts that table to find
 * positions by distance. The constructor fills it through PointAt at even steps of t, and
 * PointAtDistance turns a distance back into a t for PointAt, so samples_ has to keep matching
 * lengths_. With fewer than two waypoints there is no table, and the lookups answer straight from
 * the waypoints.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> waypoints, int resolution) : points_(std::move(waypoints)) {
    if (points_.size() < 2) return;
    samples_ = static_cast<int>(points_.size()) * std::max(1, resolution);
    lengths_.reserve(static_cast<size_t>(samples_) + 1);
    lengths_.push_back(0);
    Vector3 previous = points_.front();
    for (int k = 1; k <= samples_; ++k) {
        const Vector3 p = PointAt(static_cast<double>(k) / samples_);
        lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
        previous = p;
    }
}

Vector3 CatmullRomPath::SegmentPoint(size_t segment, float u) const {
    const size_t n = points_.size();
    // Open ends: the first waypoint stands in for the point before it; past the last, the curve
    // continues the last segment's direction.
    const Vector3 a = segment == 0 ? points_[0] : points_[segment - 1];
    const Vector3 b = points_[segment];
    const Vector3 c = points_[segment + 1];
    const Vector3 d = segment + 2 < n ? points_[segment + 2] : points_[n - 1] + (points_[n - 1] - points_[n - 2]);
    const float u2 = u * u, u3 = u2 * u;
    return ((-a + b * 3 - c * 3 + d) * u3 + (a * 2 - b * 5 + c * 4 - d) * u2 + (c - a) * u + b * 2) * 0.5f;
}

Vector3 CatmullRomPath::PointAt(double t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    const size_t segments = points_.size() - 1;
    const double x = std::clamp(t, 0.0, 1.0) * static_cast<double>(segments);
    // At t = 1 x equals the segment count; the cap keeps the last segment with u = 1, since
    // SegmentPoint reads the waypoint after `segment`.
    const size_t segment = std::min(static_cast<size_t>(x), segments - 1);
    return SegmentPoint(segment, static_cast<float>(x - static_cast<double>(segment)));
}

Vector3 CatmullRomPath::PointAtDistance(double fraction) const {
    if (points_.empty()) return {};
    if (fraction <= 0) return points_.front();
    if (fraction >= 1 || points_.size() == 1) return points_.back();
    const double total = Length();
    if (total <= 0) return PointAt(fraction);
    const double wanted = fraction * total;
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    // The entry before the first larger one opens the span, and the cap keeps k + 1 inside the
    // table. With lengths 0, 2, 6 and wanted 3, k is 1, within is 0.25 and t is 1.25 / 2 = 0.625.
    const size_t k = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(0, above - lengths_.begin() - 1)),
                              static_cast<size_t>(samples_ - 1));
    const double span = lengths_[k + 1] - lengths_[k];
    const double within = span > 0 ? (wanted - lengths_[k]) / span : 0;
    return PointAt((static_cast<double>(k) + within) / samples_);
}

} // namespace engine
