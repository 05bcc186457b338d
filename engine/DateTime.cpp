/*
 * Turns calendar fields, Unix seconds and text into a count of ticks and back, doing the calendar
 * part in whole days. FromCivil takes fields through DaysFromCivil to a day number, scales it to
 * ticks and clamps last; the date getters go the other way, from Clamped() through a division by
 * the day length to CivilFromDays. Parse checks its fields against the calendar before it calls
 * FromCivil, which checks only the year.
 */
#include "engine/DateTime.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (the civil-from-days algorithms of H. Hinnant).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so it shifts no other month: 2024-02-29
    // becomes year 2023, day-of-year (153 * 11 + 2) / 5 + 28 = 365, counted from 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFromEpoch1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFromEpoch1970 + 719162; // 0001-01-01 is 719162 days before 1970-01-01
}

struct Civil {
    int64_t y;
    unsigned m, d;
};

Civil CivilFromDays(int64_t days0001) {
    // The two constants leave 306, the days from 0000-03-01 to 0001-01-01, so z counts from the
    // start of a March-based era.
    int64_t z = days0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking the leap days out first keeps the last day of a leap year in its own year: doe 1460
    // gives (1460 - 1) / 365 = 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr int64_t kUnixEpochTicks = 719162LL * DateTime::kTicksPerDay;

// Saturating steps, so that no input can make the tick arithmetic overflow; the result is clamped after.
int64_t SatAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    // A sum overflows only when both signs agree, so the sign of b alone tells which end was
    // passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return r;
}

// Reads the text from the front, one field at a time.
class Reader {
public:
    explicit Reader(std::string_view t) : t_(t) {}
    bool Digits(int count, int& out) {
        // at_ never passes the end, so the subtraction cannot wrap. A failed read leaves both at_
        // and out as they were.
        if (t_.size() - at_ < static_cast<size_t>(count)) return false;
        int v = 0;
        for (int i = 0; i < count; ++i) {
            const char c = t_[at_ + static_cast<size_t>(i)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        at_ += static_cast<size_t>(count);
        out = v;
        return true;
    }
    bool Char(char c) {
        if (at_ >= t_.size() || t_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool AtEnd() const { return at_ == t_.size(); }
    std::string_view Rest() const { return t_.substr(at_); }

private:
    std::string_view t_;
    size_t at_ = 0;
};

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

int64_t DateTime::SecondsToTicks(double seconds) {
    const double t = seconds * static_cast<double>(kTicksPerSecond);
    // NaN fails both range tests below, and casting it to an integer is undefined, so it has to
    // leave here.
    if (t != t) return 0;
    // As a double, kMaxTicks rounds up to 3155378976000000000, so >= is needed to keep that value
    // from reaching the cast and landing past the maximum.
    if (t >= static_cast<double>(kMaxTicks)) return kMaxTicks;
    if (t <= -static_cast<double>(kMaxTicks)) return -kMaxTicks;
    return static_cast<int64_t>(t);
}

DateTime DateTime::AddTicks(int64_t t) const {
    // With the span cut, the sum stays within twice kMaxTicks, about 6.3e18, below the int64_t
    // limit of 9.2e18.
    const int64_t span = t < -kMaxTicks ? -kMaxTicks : t > kMaxTicks ? kMaxTicks : t;
    return DateTime{ClampTicks(Clamped() + span)};
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Fields past their range carry over instead of failing: hour 25 on 2024-01-01 gives 01:00 on
// 2024-01-02, and February 31st 2023 gives March 3rd.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1) return DateTime{kMinTicks};
    if (year > 9999) return DateTime{kMaxTicks};
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t secondOfDay = SatAdd(SatMul(SatAdd(SatMul(hour, 60), minute), 60), second);
    const int64_t inDay = SatAdd(SatMul(secondOfDay, kTicksPerSecond), SatMul(millisecond, 10'000));
    return DateTime{ClampTicks(SatAdd(SatMul(days, kTicksPerDay), inDay))};
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime{ClampTicks(SatAdd(kUnixEpochTicks, SatMul(seconds, kTicksPerSecond)))};
}

// Truncates toward zero: half a second before 1970 gives 0, as 1970 itself does.
int64_t DateTime::UnixSeconds() const { return (Clamped() - kUnixEpochTicks) / kTicksPerSecond; }

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<DateTime> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    Reader r(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!r.Digits(4, y) || !r.Char('-') || !r.Digits(2, mo) || !r.Char('-') || !r.Digits(2, d))
        return fail("expected a date as YYYY-MM-DD");
    if (!r.AtEnd()) {
        if (!r.Char('T') && !r.Char(' ')) return fail("unexpected text after the date: \"" + std::string(r.Rest()) + "\"");
        if (!r.Digits(2, h) || !r.Char(':') || !r.Digits(2, mi)) return fail("expected a time of day as HH:MM:SS");
        if (r.Char(':') && !r.Digits(2, s)) return fail("expected the seconds as two digits");
        if (!r.AtEnd()) return fail("unexpected text after the time: \"" + std::string(r.Rest()) + "\"");
    }
    if (y < 1) return fail("there is no year 0; years run from 0001 to 9999");
    if (mo < 1 || mo > 12) return fail("month " + TwoDigits(mo) + " does not exist; months run from 01 to 12");
    // The month must be checked first: DaysInMonth gives 0 for a bad one, and every day would be
    // refused with the wrong reason.
    if (d < 1 || d > DaysInMonth(y, mo))
        return fail(TwoDigits(y / 100) + TwoDigits(y % 100) + "-" + TwoDigits(mo) + " has no day " + TwoDigits(d) + " (it has " +
                    std::to_string(DaysInMonth(y, mo)) + " days)");
    if (h > 23) return fail("hour " + TwoDigits(h) + " does not exist; hours run from 00 to 23");
    if (mi > 59) return fail("minute " + TwoDigits(mi) + " does not exist; minutes run from 00 to 59");
    if (s > 59) return fail("second " + TwoDigits(s) + " does not exist; seconds run from 00 to 59");
    return FromCivil(y, mo, d, h, mi, s);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(Clamped() / kTicksPerDay).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(Clamped() / kTicksPerDay).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(Clamped() / kTicksPerDay).d); }
int DateTime::Hour() const { return static_cast<int>(Clamped() % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(Clamped() % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(Clamped() % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(Clamped() % kTicksPerSecond / 10'000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((Clamped() / kTicksPerDay + 1) % 7); }

int DateTime::DayOfYear() const {
    const int64_t days = Clamped() / kTicksPerDay;
    // January 1st counts as 1: 2024-03-01 is 60 days after it and gives 61.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).y, 1, 1)) + 1;
}

// Clamping keeps the year to four digits, so the text is always 19 characters; fractions of a
// second are dropped.
std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

} // namespace engine
