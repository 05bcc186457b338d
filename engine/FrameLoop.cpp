/*
 * Steps an application until it asks to stop, either by a constant interval up to a frame count or
 * by measured real time. Both loops return the number of frames run.
 */
#include "engine/FrameLoop.h"

#include "engine/Application.h"

#include <chrono>
#include <thread>

namespace engine {

uint64_t FrameLoop::RunFixed(Application& app, double step, uint64_t frames) {
    uint64_t n = 0;
    for (; n < frames && !app.stopRequested(); ++n) app.Step(step);
    return n;
}

uint64_t FrameLoop::RunRealtime(Application& app, double fps, double maxSeconds) {
    using clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60.0));
    const auto begin = clock::now();
    // Makes the first frame's interval close to zero.
    auto last = begin;
    uint64_t n = 0;
    while (!app.stopRequested()) {
        const auto now = clock::now();
        app.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++n;
        if (maxSeconds > 0 && std::chrono::duration<double>(clock::now() - begin).count() >= maxSeconds) break;
        // The target counts from the start of the frame, so the work done is part of it. After an
        // overlong frame this returns at once.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(frameLength));
    }
    return n;
}

} // namespace engine
