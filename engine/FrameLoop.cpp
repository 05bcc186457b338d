#include "engine/FrameLoop.h"

#include "engine/Application.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

uint64_t FrameLoop::RunFixed(Application& app, double step, uint64_t frames) {
    uint64_t n = 0;
    for (; n < frames && !app.stopRequested(); ++n) app.Step(step);
    return n;
}

double FrameLoop::IdleSeconds(Application& app, double frameLength) {
    // Something moved on screen, or a tween is playing (its delay included): the next frame is due.
    if (app.awake()) return 0;
    if (const auto* tweens = app.FindService<TweenManager>(); tweens && tweens->Count() > 0) return 0;
    const double routine = app.routines().SecondsToNextDue(app.time().timeScale);
    if (routine < frameLength) return 0;
    return std::min(routine, kMaximumIdleSeconds);
}

uint64_t FrameLoop::RunRealtime(Application& app, double fps, double maxSeconds) {
    using clock = std::chrono::steady_clock;
    const double frameSeconds = 1.0 / (fps > 0 ? fps : 60.0);
    const auto frameLength = std::chrono::duration<double>(frameSeconds);
    const auto begin = clock::now();
    auto last = begin;
    uint64_t n = 0;
    while (!app.stopRequested()) {
        const auto now = clock::now();
        app.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++n;
        if (maxSeconds > 0 && std::chrono::duration<double>(clock::now() - begin).count() >= maxSeconds) break;
        const double idle = IdleSeconds(app, frameSeconds);
        if (idle > 0) {
            // Nothing to show: wait for input or the next timer, but never past the end of the run.
            double wait = idle;
            if (maxSeconds > 0)
                wait = std::min(wait, maxSeconds - std::chrono::duration<double>(clock::now() - begin).count());
            app.IdleWait(wait);
        } else {
            std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(frameLength));
        }
    }
    return n;
}

} // namespace engine
