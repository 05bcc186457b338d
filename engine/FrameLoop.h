#pragma once
// Drives an application's frames: a fixed step for headless runs and tests (exact and repeatable), or
// the real clock for play, holding the frame rate by sleeping out the rest of each frame.
#include <cstdint>

namespace engine {

class Application;

class FrameLoop {
public:
    // Runs `frames` frames of `step` seconds each, or fewer if the application asks to stop.
    static uint64_t RunFixed(Application& app, double step, uint64_t frames);
    // Runs until the application asks to stop, or for `maxSeconds` of real time when that is above zero.
    static uint64_t RunRealtime(Application& app, double fps, double maxSeconds = 0);
};

} // namespace engine
