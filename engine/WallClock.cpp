/*
 * Keeps the current date and time, either simulated from frame intervals or as the device's local
 * time plus an offset. Set and Add only note a request; the next Advance applies it and recomputes
 * now_.
 */
#include "engine/WallClock.h"

#include "engine/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

WallClock::WallClock(std::optional<DateTime> start, bool simulated) : simulated_(simulated || start.has_value()) {
    if (simulated_) {
        simulatedNow_ = DateTime::FromTicks(start.value_or(DeviceNow()).ticks);
        now_ = simulatedNow_;
    } else {
        now_ = DeviceNow();
        utcOffset_ = DeviceUtcOffsetSeconds();
    }
}

// Drops any Add noted earlier, while later ones count on top: Add(5), Set(noon), Add(10) gives
// noon plus 10 s.
void WallClock::Set(DateTime moment) {
    pendingSet_ = moment;
    pendingAdd_ = 0;
}

void WallClock::Add(double seconds) { pendingAdd_ += seconds; }

void WallClock::Advance(double rawSeconds) {
    const int64_t addTicks = DateTime::SecondsToTicks(pendingAdd_);
    if (simulated_) {
        if (pendingSet_) {
            simulatedNow_ = DateTime::FromTicks(pendingSet_->ticks);
            carryParts_ = 0;
        } else {
            // The interval in whole ticks plus a remainder in parts of a tick, summed as integers: a
            // remainder kept in floating point drifts (1/60 s frames ended a tick short every minute).
            const double exact = rawSeconds * static_cast<double>(DateTime::kTicksPerSecond);
            // Tested before the cast below, as converting a double too large for int64_t is
            // undefined. Zero, negative and NaN intervals fail both tests and add nothing.
            if (exact >= static_cast<double>(DateTime::kMaxTicks)) {
                simulatedNow_ = simulatedNow_.AddTicks(DateTime::kMaxTicks);
            } else if (exact > 0) {
                const double whole = std::floor(exact);
                // A 1/60 s frame is 166666 whole ticks and two thirds over; the second such frame
                // brings the carry past one tick and adds 166667.
                carryParts_ += std::llround((exact - whole) * static_cast<double>(kPartsPerTick));
                simulatedNow_ = simulatedNow_.AddTicks(static_cast<int64_t>(whole) + carryParts_ / kPartsPerTick);
                carryParts_ %= kPartsPerTick;
            }
        }
        simulatedNow_ = simulatedNow_.AddTicks(addTicks);
        now_ = simulatedNow_;
    } else {
        const DateTime device = DeviceNow();
        // Storing the difference lets the clock run on: set to 12:00 at device time 10:00, it
        // reads 12:05 at 10:05.
        if (pendingSet_) adjustTicks_ = pendingSet_->TicksSince(device);
        // The offset never needs to reach past the whole range, and kept inside it the sum cannot wrap.
        adjustTicks_ = std::clamp(adjustTicks_ + addTicks, -DateTime::kMaxTicks, DateTime::kMaxTicks);
        now_ = device.AddTicks(adjustTicks_);
    }
    pendingSet_.reset();
    pendingAdd_ = 0;
}

DateTime WallClock::DeviceNow() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const int64_t micros = duration_cast<microseconds>(since).count();
    // A tick is a tenth of a microsecond. The offset is looked up on each call, so daylight-saving
    // changes are followed.
    return DateTime::FromUnixSeconds(DeviceUtcOffsetSeconds()).AddTicks(micros * 10);
}

int64_t WallClock::DeviceUtcOffsetSeconds() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

DateTime Clock::Now() { return Application::Current().clock().Now(); }

DateTime Clock::UtcNow() {
    const WallClock& c = Application::Current().clock();
    // The offset is positive east of UTC, hence the minus: 14:00 at +7200 s becomes 12:00.
    return c.Now().AddTicks(-c.UtcOffsetSeconds() * DateTime::kTicksPerSecond);
}

} // namespace engine
