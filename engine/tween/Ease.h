#pragma once
// Easing curves E(t) over t = elapsed / duration in [0, 1]. The curves are written out here rather than
// borrowed so that a seeded replay gives the same values on every platform the game ships on.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// How far the Back curves swing past their ends; this value makes InBack dip by about 10 %.
inline constexpr double kDefaultOvershoot = 1.70158;

// E(t); `overshoot` matters only for the Back curves.
double EaseValue(Ease ease, double t, double overshoot = kDefaultOvershoot);

} // namespace engine
