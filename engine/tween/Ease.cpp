/*
 * Computes each easing curve in closed form without clamping t; the InOut curves made of two
 * formulas switch at t = 0.5, where both give 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

double EaseValue(Ease ease, double t, double s) {
    constexpr double pi = std::numbers::pi;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const double u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5) return 4 * t * t * t;
        const double u = t - 1;
        return 4 * u * u * u + 1;
    }
    case Ease::InSine: return 1 - std::cos(pi * t / 2);
    case Ease::OutSine: return std::sin(pi * t / 2);
    case Ease::InOutSine: return (1 - std::cos(pi * t)) / 2;
    // Negative until t = s / (s + 1), about 0.63 with the default overshoot, yet exactly 1 at t =
    // 1 whatever s is.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        const double u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        const double s2 = s * 1.525;
        if (t < 0.5) return 2 * t * t * ((s2 + 1) * 2 * t - s2);
        const double u = 2 * t - 2;
        return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

} // namespace engine
