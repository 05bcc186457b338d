#pragma once
// Drives an application's frames: a fixed step for headless runs and tests (exact and repeatable), or
// the real clock for play. In play, a frame that changed the picture (or a playing tween, or a routine
// due within a frame) keeps the full frame rate, holding it by sleeping out the rest of each frame; when
// nothing is moving the loop waits for input or the next due routine instead, waking at least every
// kMaximumIdleSeconds so that logic timed by the frame clocks (a countdown, a hint after a pause) keeps
// its time.
#include <cstdint>

namespace engine {

class Application;

class FrameLoop {
public:
    // The longest wait between two frames of an idle application: well under the longest frame step the
    // frame clocks count in full.
    static constexpr double kMaximumIdleSeconds = 0.05;

    // Runs `frames` frames of `step` seconds each, or fewer if the application asks to stop.
    static uint64_t RunFixed(Application& app, double step, uint64_t frames);
    // Runs until the application asks to stop, or for `maxSeconds` of real time when that is above zero.
    static uint64_t RunRealtime(Application& app, double fps, double maxSeconds = 0);
    // How long the application may wait after the frame it just ran: zero when the next frame is due at
    // the full rate of frames `frameLength` seconds long.
    static double IdleSeconds(Application& app, double frameLength);
};

} // namespace engine
