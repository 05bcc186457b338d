#pragma once
// A local moment as 100-nanosecond ticks counted from 0001-01-01 00:00:00. Zero is the "unset" moment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

    int64_t ticks = 0;

    static DateTime FromTicks(int64_t t) { return DateTime{t}; }
    // Month 1..12, day 1..31. No validation beyond what the arithmetic needs.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Unix seconds (UTC) to the same wall-clock reading; the caller applies any zone offset.
    static DateTime FromUnixSeconds(int64_t seconds);
    // "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD HH:MM:SS" (seconds optional); nothing when malformed.
    static std::optional<DateTime> Parse(std::string_view text);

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
    DateTime Date() const { return DateTime{ticks - ticks % kTicksPerDay}; }
    int64_t UnixSeconds() const;

    DateTime AddSeconds(double s) const { return DateTime{ticks + static_cast<int64_t>(s * kTicksPerSecond)}; }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // this - other, in seconds.
    double SecondsSince(DateTime other) const {
        return static_cast<double>(ticks - other.ticks) / kTicksPerSecond;
    }

    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToIsoString() const;

    auto operator<=>(const DateTime&) const = default;
};

} // namespace engine
