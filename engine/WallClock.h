#pragma once
// "Now" as a local moment. The real clock reads the device; the simulated one starts at a given moment
// and moves with the frames (and whenever a test or the driver sets it), so tests never wait.
#include "engine/DateTime.h"

#include <optional>

namespace engine {

class WallClock {
public:
    // Simulated when `start` is given, else the device clock.
    explicit WallClock(std::optional<DateTime> start = std::nullopt, bool simulated = false);

    bool simulated() const { return simulated_; }
    // The moment sampled at the start of the current frame.
    DateTime Now() const { return now_; }
    // Seconds to add to UTC to get local time.
    int64_t UtcOffsetSeconds() const { return utcOffset_; }
    void SetUtcOffsetSeconds(int64_t s) { utcOffset_ = s; }

    // Moves the clock; the next frame sees the new time. On a real clock these add an offset.
    void Set(DateTime moment);
    void Add(double seconds);

    // Frame start: advances a simulated clock by the raw frame interval and samples "now".
    void Advance(double rawSeconds);

    // A tick is split into this many parts for the simulated clock's carry: a multiple of every frame
    // rate up to 16 fps and of 24, 30, 60, 90, 120, 144 and 240 fps, and of 100 (whole nanoseconds), so
    // those intervals carry over exactly and 60 frames of 1/60 s make one second to the tick.
    static constexpr int64_t kPartsPerTick = 3'603'600;

    static DateTime DeviceNow();
    static int64_t DeviceUtcOffsetSeconds();

private:
    bool simulated_;
    DateTime simulatedNow_;
    int64_t carryParts_ = 0; // the part of a tick the simulated clock owes, 0 .. kPartsPerTick - 1
    int64_t adjustTicks_ = 0;
    std::optional<DateTime> pendingSet_;
    double pendingAdd_ = 0;
    DateTime now_;
    int64_t utcOffset_ = 0;
};

// The running application's clock, read statically.
class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();
};

} // namespace engine
