#pragma once
// A local moment as 100-nanosecond ticks counted from 0001-01-01 00:00:00. Zero is the "unset" moment.
// Every moment lies between the start of the year 1 and the end of the year 9999: arithmetic that would
// leave that range stops at its edge, so a wild clock move or a damaged record can never wrap around.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
    // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999.
    static constexpr int64_t kMinTicks = 0;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;

    static int64_t ClampTicks(int64_t t) { return t < kMinTicks ? kMinTicks : t > kMaxTicks ? kMaxTicks : t; }
    // A span of seconds in ticks, truncated toward zero. A span longer than the whole range is cut to it
    // (any such move ends at an edge anyway); NaN is no span.
    static int64_t SecondsToTicks(double seconds);
    static DateTime FromTicks(int64_t t) { return DateTime{ClampTicks(t)}; }
    // Month 1..12, day 1..31. No validation beyond what the arithmetic needs; a year outside 1..9999 gives
    // the first or the last moment.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Unix seconds (UTC) to the same wall-clock reading; the caller applies any zone offset.
    static DateTime FromUnixSeconds(int64_t seconds);
    // "YYYY-MM-DD", optionally followed by "THH:MM" or " HH:MM" and then ":SS". A date that is not on the
    // calendar (year 0, February 30th), a time outside 00:00:00-23:59:59 or anything left over gives
    // nothing, and `why`, when given, says what is wrong in words a user can act on.
    static std::optional<DateTime> Parse(std::string_view text, std::string* why = nullptr);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday.
    int DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const { return DateTime{Clamped() - Clamped() % kTicksPerDay}; }
    int64_t UnixSeconds() const;

    DateTime AddTicks(int64_t t) const;
    DateTime AddSeconds(double s) const { return AddTicks(SecondsToTicks(s)); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // this - other, exactly; both in range, so it cannot overflow.
    int64_t TicksSince(DateTime other) const { return Clamped() - other.Clamped(); }
    // this - other in whole seconds, truncated toward zero.
    int64_t WholeSecondsSince(DateTime other) const { return TicksSince(other) / kTicksPerSecond; }
    // this - other, in seconds.
    double SecondsSince(DateTime other) const {
        return static_cast<double>(TicksSince(other)) / static_cast<double>(kTicksPerSecond);
    }

    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToIsoString() const;

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t Clamped() const { return ClampTicks(ticks); }
};

} // namespace engine
