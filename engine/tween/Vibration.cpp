#include "engine/tween/Vibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// 0.3 s x 10 is 3 on paper but may land just below it in floating point; the designer meant 3.
constexpr double kCountSlack = 1e-6;

std::vector<double> WeightedDurations(double duration, int n) {
    // Segment i lasts in proportion to i + 1, so the late, weak swings are the slow ones.
    std::vector<double> d(static_cast<size_t>(n));
    const double total = n * (n + 1) / 2.0;
    for (int i = 0; i < n; ++i) d[static_cast<size_t>(i)] = duration * (i + 1) / total;
    return d;
}

} // namespace

int Vibration::SegmentCount(double duration, int vibrato) {
    return std::max(2, static_cast<int>(vibrato * duration + kCountSlack));
}

Vibration::Track Vibration::Punch(Vector3 punch, double duration, int vibrato, float elasticity) {
    const int n = SegmentCount(duration, vibrato);
    const float e = std::clamp(elasticity, 0.0f, 1.0f);
    Track track;
    track.ease = Ease::OutQuad;
    track.durations = WeightedDurations(duration, n);
    track.offsets.resize(static_cast<size_t>(n));
    track.offsets[0] = punch;
    for (int i = 1; i < n - 1; ++i) {
        const float f = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        track.offsets[static_cast<size_t>(i)] = i % 2 == 1 ? punch * (-e * f) : punch * f;
    }
    track.offsets[static_cast<size_t>(n - 1)] = Vector3::zero();
    return track;
}

Vibration::Track Vibration::Shake(double duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                  Rng& rng) {
    const int n = SegmentCount(duration, vibrato);
    const float r = std::clamp(randomness, 0.0f, 180.0f);
    Track track;
    track.ease = Ease::Linear;
    if (fadeOut) {
        track.durations = WeightedDurations(duration, n);
    } else {
        track.durations.assign(static_cast<size_t>(n), duration / n);
    }
    track.offsets.resize(static_cast<size_t>(n));
    constexpr double kDegToRad = std::numbers::pi / 180.0;
    // The angle is drawn for every segment but the last (which returns to rest), in order: the number
    // and order of draws are part of what a seeded replay reproduces.
    double angle = 0;
    for (int i = 0; i < n - 1; ++i) {
        angle = i == 0 ? rng.Range(0.0f, 360.0f) : angle - 180 + rng.Range(-r, r);
        const double scale = fadeOut ? 1.0 - static_cast<double>(i) / n : 1.0;
        const double c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
        track.offsets[static_cast<size_t>(i)] = Vector3(static_cast<float>(strength.x * c * scale),
                                                        static_cast<float>(strength.y * s * scale),
                                                        static_cast<float>(strength.z * c * scale));
    }
    track.offsets[static_cast<size_t>(n - 1)] = Vector3::zero();
    return track;
}

} // namespace engine
