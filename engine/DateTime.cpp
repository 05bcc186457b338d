/*
 * Converts between 100-nanosecond ticks and calendar fields. DaysFromCivil and CivilFromDays are
 * inverses that carry the calendar work, and the remaining functions split or build the tick count
 * around them with integer division. The field getters expect ticks of zero or more, since that
 * division rounds toward zero.
 */
#include "engine/DateTime.h"

#include <cstdio>

namespace engine {
namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (the civil-from-days algorithms of H. Hinnant).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are shifted to start in March: January and February become months 10 and 11 of the
    // year before, so a leap day falls at the very end and needs no special case.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes negative years round down: -1
    // lands in era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the shifted year, from 0: 1 March gives 0, 1 April 31 and 1 January 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 0001-01-01 doe is 306, which
    // gives -719162 here and 0 as the result.
    const int64_t daysFromEpoch1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFromEpoch1970 + 719162; // 0001-01-01 is 719162 days before 1970-01-01
}

struct Civil {
    int64_t y;
    unsigned m, d;
};

Civil CivilFromDays(int64_t days0001) {
    int64_t z = days0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: 146096 becomes 145999 and year 399, where without it the result would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March, so 0..9 become months 3..12, while 10 and 11 become January and
    // February, which belong to the next civil year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr int64_t kUnixEpochTicks = 719162LL * DateTime::kTicksPerDay;

} // namespace

// Time fields past their range carry over, so second 60 of 23:59 gives midnight of the next day;
// Parse accepts 60 and relies on this.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{days * kTicksPerDay + ((hour * 60LL + minute) * 60LL + second) * kTicksPerSecond +
                    millisecond * 10'000LL};
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) { return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond}; }

int64_t DateTime::UnixSeconds() const { return (ticks - kUnixEpochTicks) / kTicksPerSecond; }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    const std::string t(text);
    const int n = std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    // n is 3 for a bare date, 6 without seconds and 7 with them. 4 or 5 means the time broke off,
    // as in "2024-05-01T12".
    if (n < 3 || (n > 3 && n < 6) || (n >= 4 && sep != 'T' && sep != ' ')) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(ticks / kTicksPerDay).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(ticks / kTicksPerDay).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(ticks / kTicksPerDay).d); }
int DateTime::Hour() const { return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks % kTicksPerSecond / 10'000); }
int DateTime::DayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); } // 0001-01-01 was a Monday

int DateTime::DayOfYear() const {
    const int64_t days = ticks / kTicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).y, 1, 1)) + 1;
}

// Fractions of a second are dropped, so parsing the result gives the moment cut to its whole
// second.
std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

} // namespace engine
