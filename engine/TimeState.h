#pragma once
#include <cstdint>

namespace engine {

// The clocks of one frame, sampled at its start.
struct TimeState {
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start, as the frames measured them
    double deltaTime = 0;         // min(raw interval, 1/3 s) x timeScale
    double unscaledDeltaTime = 0; // raw interval
    double timeScale = 1;
    uint64_t frameCount = 0;
};

} // namespace engine
