/*
 * Holds a current time that starts from the device and is then replaced by the readings of the
 * NetworkDate loop, which OnStart launches. GetLeftTime measures against that held time, while
 * GetToday asks the device directly. The remaining functions only compute on the values given to
 * them.
 */
#include "framework/TimeManager.h"

#include "framework/NetworkDate.h"

#include "engine/Log.h"
#include "engine/WallClock.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace VestaFramework {
namespace {

// A countdown that has run out shows zeros rather than "00:-05".
int NotNegative(int s) { return s < 0 ? 0 : s; }

std::string TwoDigitsEach(std::initializer_list<int> parts) {
    std::string out;
    for (const int p : parts) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", p);
        if (!out.empty()) out += ':';
        out += buf;
    }
    return out;
}

} // namespace

void TimeManager::Initialize() { Instance()->Init(); }

// Without this first value Now() would return a default DateTime until a reading arrives.
void TimeManager::Init() { SetNow(engine::Clock::Now()); }

void TimeManager::OnStart() {
    StartRoutine(NetworkDate::Loop([](engine::DateTime now) { SetNow(now); }));
}

engine::DateTime TimeManager::GetToday() { return engine::Clock::Now().Date(); }

engine::DateTime TimeManager::GetMondayDate(engine::DateTime someDate) {
    const int weekday = someDate.DayOfWeek();
    // Sunday is day 0 but closes the week, so it goes back six days; a Wednesday, day 3, goes back
    // two.
    return someDate.AddDays(weekday == 0 ? -6 : -(weekday - 1));
}

engine::DateTime TimeManager::GetSundayDate(engine::DateTime someDate) {
    const int weekday = someDate.DayOfWeek();
    return weekday == 0 ? someDate : someDate.AddDays(7 - weekday);
}

int TimeManager::GetLeftTime(std::string_view timeEndStr) {
    if (timeEndStr.empty()) return 0;
    const auto end = engine::DateTime::Parse(timeEndStr);
    if (!end) {
        engine::Log::Warn("time: \"{}\" is not a moment; no time left", timeEndStr);
        return 0;
    }
    const double seconds = end->SecondsSince(Now());
    // Capped before the cast, since converting a double outside int's range is undefined.
    // Fractions are dropped: 0.9 seconds gives 0.
    return seconds > 0 ? static_cast<int>(seconds > INT32_MAX ? INT32_MAX : seconds) : 0;
}

std::string TimeManager::ConvertSecondsToHmsTimeString(int s) {
    s = NotNegative(s);
    // 3599 gives "59:59" and 3600 gives "01:00:00".
    if (s < 3600) return TwoDigitsEach({s % 3600 / 60, s % 60});
    return TwoDigitsEach({s / 3600, s % 3600 / 60, s % 60});
}

std::string TimeManager::ConvertSecondsToHms(int s) {
    s = NotNegative(s);
    return TwoDigitsEach({s / 3600, s % 3600 / 60, s % 60});
}

} // namespace VestaFramework
