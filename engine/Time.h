#pragma once
// The running application's frame clocks, read statically as game code expects.
#include <cstdint>

namespace engine {

class Time {
public:
    static double time();
    static double unscaledTime();
    static double deltaTime();
    static double unscaledDeltaTime();
    static double timeScale();
    static void SetTimeScale(double scale);
    static uint64_t frameCount();
};

} // namespace engine
