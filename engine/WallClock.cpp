/*
 * Keeps a local date and time that moves on once per Advance call. Set and Add only queue changes,
 * which the next Advance applies and clears. A simulated clock sums the raw seconds it is given,
 * while a device clock reads the system time and adds a lasting adjustment.
 */
#include "engine/WallClock.h"

#include "engine/Application.h"

#include <chrono>
#include <ctime>

namespace engine {

WallClock::WallClock(std::optional<DateTime> start, bool simulated) : simulated_(simulated || start.has_value()) {
    if (simulated_) {
        simulatedNow_ = start.value_or(DeviceNow());
        now_ = simulatedNow_;
    } else {
        now_ = DeviceNow();
        utcOffset_ = DeviceUtcOffsetSeconds();
    }
}

void WallClock::Set(DateTime moment) {
    pendingSet_ = moment;
    // Set discards earlier additions, while an Add made after it still counts on top.
    pendingAdd_ = 0;
}

void WallClock::Add(double seconds) { pendingAdd_ += seconds; }

void WallClock::Advance(double rawSeconds) {
    const int64_t addTicks = static_cast<int64_t>(pendingAdd_ * DateTime::kTicksPerSecond);
    if (simulated_) {
        if (pendingSet_) {
            simulatedNow_ = *pendingSet_;
            fractionTicks_ = 0;
        } else {
            // Keep the sub-tick remainder, or 1/60 s frames would lose a tick in every three.
            const double exact = rawSeconds * DateTime::kTicksPerSecond + fractionTicks_;
            // At 10,000,000 ticks a second, a 1/60 s frame is 166,666.67 ticks: the first adds
            // 166,666 and carries 0.67, the second adds 166,667 and carries 0.33.
            const auto whole = static_cast<int64_t>(exact);
            fractionTicks_ = exact - static_cast<double>(whole);
            simulatedNow_.ticks += whole;
        }
        simulatedNow_.ticks += addTicks;
        now_ = simulatedNow_;
    } else {
        const DateTime device = DeviceNow();
        // Stored as a difference so the clock keeps running: set to 15:00 at device time 12:00, it
        // reads 15:01 a minute later.
        if (pendingSet_) adjustTicks_ = pendingSet_->ticks - device.ticks;
        adjustTicks_ += addTicks;
        now_ = DateTime{device.ticks + adjustTicks_};
    }
    pendingSet_.reset();
    pendingAdd_ = 0;
}

DateTime WallClock::DeviceNow() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const int64_t micros = duration_cast<microseconds>(since).count();
    return DateTime{DateTime::FromUnixSeconds(DeviceUtcOffsetSeconds()).ticks + micros * 10};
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
    return c.Now().AddSeconds(-static_cast<double>(c.UtcOffsetSeconds()));
}

} // namespace engine
