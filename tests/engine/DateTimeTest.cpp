/*
 * Checks that DateTime turns civil dates, text and Unix seconds into one tick count and back, and
 * that WallClock and the app's Clock build on that arithmetic without losing or wrapping ticks.
 * Out-of-range input is expected to stop at the first or last moment of the years 1 to 9999. The
 * clock tests share one order of calls: a change made with Add or Set is read back after the next
 * Advance or frame. The DateTime and WallClock tests build their own values, while ClockTest runs
 * against the app from its fixture.
 */
#include "fixtures/AppFixture.h"

#include "engine/DateTime.h"
#include "engine/WallClock.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(DateTimeTest, TicksCountHundredNanosecondsFromTheYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).ticks, DateTime::kTicksPerDay);
    // 1970-01-01 is a well-known tick count.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621355968000000000LL);
    // Both routes must meet on the same number: 1970-01-01 lies 719162 days after the first day,
    // and 719162 * 864000000000 ticks is 621355968000000000.
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks, 621355968000000000LL);
}

TEST(DateTimeTest, CivilFieldsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, dow, doy;
    };
    // The days of the week count from Monday as 1, so Wednesday 2026-12-23 is 3. The leap rules
    // show in the day of the year: 2000-03-01 is 31 + 29 + 1 = 61, while 2100 has no leap day and
    // ends on 365.
    const Case cases[] = {
        {2026, 12, 23, 10, 30, 5, 3, 357}, {2024, 2, 29, 23, 59, 59, 4, 60}, {2000, 3, 1, 0, 0, 0, 3, 61},
        {1, 1, 1, 0, 0, 0, 1, 1},          {2100, 12, 31, 12, 0, 0, 5, 365},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.ToIsoString());
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dow);
        EXPECT_EQ(t.DayOfYear(), c.doy);
        // Parse gives an optional, and an empty one is unequal to any moment, so refused text
        // fails here too.
        EXPECT_EQ(DateTime::Parse(t.ToIsoString()), t);
    }
}

TEST(DateTimeTest, ParseRefusesTextThatIsNoMomentAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why; // a piece of the reason
    };
    // Fields have a fixed width, and blanks in front are refused. The reason repeats the digits as
    // they were written ("month 00"), and the length of a month depends on its year: February has
    // 29 days in 2024 and 28 in 2023.
    const Case cases[] = {
        {"", "YYYY-MM-DD"},
        {"2026", "YYYY-MM-DD"},
        {"yesterday", "YYYY-MM-DD"},
        {" 2026-12-23", "YYYY-MM-DD"},
        {"2026-1-5", "YYYY-MM-DD"},
        {"0000-01-01T00:00:00", "no year 0"},
        {"2026-13-01", "month 13"},
        {"2026-00-10", "month 00"},
        {"2024-02-31", "2024-02 has no day 31 (it has 29 days)"},
        {"2023-02-29T12:00:00", "2023-02 has no day 29 (it has 28 days)"},
        {"2026-04-31T12:00:00", "has no day 31"},
        {"2026-12-00", "has no day 00"},
        {"2026-12-23T25:00:00", "hour 25"},
        {"2026-12-23T10:60:00", "minute 60"},
        {"2026-12-23T10:00:60", "second 60"},
        {"2026-12-23X10:00:00", "unexpected text after the date"},
        {"2026-12-23T10:00:00Z", "unexpected text after the time: \"Z\""},
        {"2026-12-23T10:00:00 and more", "unexpected text after the time"},
        {"2026-12-23T10", "HH:MM:SS"},
        {"2026-12-23T10:00:", "seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared inside the loop so that a reason left by an earlier case cannot satisfy this
        // one.
        std::string why;
        EXPECT_FALSE(DateTime::Parse(c.text, &why).has_value());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_FALSE(DateTime::Parse(c.text).has_value()) << "the same without asking why";
    }
    // The accepted short forms: a blank may stand for the T, missing seconds count as 0, and a
    // missing time is midnight.
    EXPECT_EQ(DateTime::Parse("2026-12-23 08:15:00"), DateTime::FromCivil(2026, 12, 23, 8, 15, 0));
    EXPECT_EQ(DateTime::Parse("2026-12-23T08:15"), DateTime::FromCivil(2026, 12, 23, 8, 15, 0));
    EXPECT_EQ(DateTime::Parse("2026-12-23"), DateTime::FromCivil(2026, 12, 23));
    EXPECT_EQ(DateTime::Parse("2024-02-29T23:59:59"), DateTime::FromCivil(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(DateTime::Parse("0001-01-01T00:00:00"), DateTime{});
    EXPECT_EQ(DateTime::Parse("9999-12-31T23:59:59"), DateTime::FromCivil(9999, 12, 31, 23, 59, 59));
}

// Every way of making a moment stays within the years 1 to 9999, so nothing wraps around.
TEST(DateTimeTest, MomentsStopAtTheEdgesOfTheYearsOneToNineThousandNineHundredNinetyNine) {
    const DateTime now = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
    const DateTime first{};
    const DateTime last{DateTime::kMaxTicks};
    EXPECT_EQ(last.ToIsoString(), "9999-12-31T23:59:59");
    // The text form drops the fraction of a second. The last moment lies 9,999,999 ticks after
    // 23:59:59, and one more tick leaves it there.
    EXPECT_EQ(last.AddTicks(1).ticks - DateTime::FromCivil(9999, 12, 31, 23, 59, 59).ticks, DateTime::kTicksPerSecond - 1);
    struct Case {
        const char* name;
        DateTime got;
        DateTime expected;
    };
    // 1e13 seconds is over 300,000 years and 1e20 ticks, more than 64 bits hold. Converting such a
    // double to an integer is undefined in C++, so the limit has to apply before the conversion.
    // Not-a-number has no direction to move in and leaves the moment unchanged.
    const Case cases[] = {
        {"ten trillion seconds on", now.AddSeconds(1e13), last},
        {"ten trillion seconds back", now.AddSeconds(-1e13), first},
        {"beyond any double", now.AddSeconds(1e300), last},
        {"infinity", now.AddSeconds(std::numeric_limits<double>::infinity()), last},
        {"not a number", now.AddSeconds(std::numeric_limits<double>::quiet_NaN()), now},
        {"four million days", now.AddDays(4e6), last},
        {"a tick past the end", last.AddTicks(1), last},
        {"the furthest tick back", now.AddTicks(INT64_MIN), first},
        {"year 0", DateTime::FromCivil(0, 6, 1), first},
        {"year 10000", DateTime::FromCivil(10000, 1, 1), last},
        {"hours beyond counting", DateTime::FromCivil(9999, 1, 1, INT32_MAX, INT32_MAX, INT32_MAX), last},
        {"the last Unix second", DateTime::FromUnixSeconds(INT64_MAX), last},
        {"the first Unix second", DateTime::FromUnixSeconds(INT64_MIN), first},
        {"ticks from a damaged record", DateTime::FromTicks(INT64_MIN), first},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name << ": " << c.got.ticks;
        EXPECT_GE(c.got.Year(), 1) << c.name;
        EXPECT_LE(c.got.Year(), 9999) << c.name;
    }
    // Differences of any two moments, even ones built by hand out of range, are exact in 64 bits.
    EXPECT_EQ(last.WholeSecondsSince(first), DateTime::kMaxTicks / DateTime::kTicksPerSecond);
    // Braces set the ticks directly, past the limits of the factory functions, so the readers have
    // to limit them as well. Subtracting these two raw values would overflow; limited first, they
    // are the whole span apart. The result drops the fraction towards zero, not down to the next
    // lower second.
    EXPECT_EQ(DateTime{INT64_MIN}.WholeSecondsSince(DateTime{INT64_MAX}), -(DateTime::kMaxTicks / DateTime::kTicksPerSecond));
    EXPECT_EQ(DateTime{INT64_MAX}.Year(), 9999);
    EXPECT_EQ(DateTime{INT64_MIN}.ToIsoString(), "0001-01-01T00:00:00");
}

// A clock moved by any amount stops at the edge of the years instead of wrapping around.
TEST(WallClockTest, AClockMovedFarOutStaysWithinTheYears) {
    struct Case {
        const char* name;
        bool simulated;
        std::vector<double> moves;
        int year;
    };
    const Case cases[] = {
        {"simulated, on", true, {1e13}, 9999},
        {"simulated, back", true, {-1e13}, 1},
        {"simulated, on twice", true, {1e13, 1e13}, 9999},
        {"simulated, on and an hour back", true, {1e13, -3600}, 9999},
        {"device, on", false, {1e13}, 9999},
        {"device, back", false, {-1e13}, 1},
        {"device, on again and again", false, {1e13, 1e13, 1e13}, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional selects the device's clock; a given moment starts a simulated one.
        WallClock clock(c.simulated ? std::optional<DateTime>(DateTime::FromCivil(2026, 12, 23)) : std::nullopt);
        for (double s : c.moves) {
            clock.Add(s);
            // Advance after each Add lets that move take effect before the next one, so repeated
            // moves start from a clock already at the edge.
            clock.Advance(1.0 / 60);
        }
        EXPECT_EQ(clock.Now().Year(), c.year) << clock.Now().ticks;
        EXPECT_GE(clock.Now().ticks, 0);
        EXPECT_LE(clock.Now().ticks, DateTime::kMaxTicks);
    }
    // Coming back from the edge: the clock moves on from where it stopped.
    WallClock clock(DateTime::FromCivil(2026, 12, 23));
    clock.Add(-1e13);
    clock.Advance(0);
    // The overshoot must be forgotten: the clock stands at tick 0, so a day of 86400 seconds leads
    // to 0001-01-02. If the rest of the 1e13 seconds were still owed, it would stay on the first
    // day.
    clock.Add(86400);
    clock.Advance(0);
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(1, 1, 2));
}

// The simulated clock adds each frame's interval with an exact carry, so whole seconds of frames are
// whole seconds of clock at any usual frame rate.
TEST(WallClockTest, FramesAddUpToTheTickAtEveryFrameRate) {
    const DateTime start = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
    for (const int fps : {24, 30, 50, 60, 90, 120, 144, 240}) {
        SCOPED_TRACE(fps);
        WallClock clock(start);
        // At 60 frames per second a frame is 166,666.67 ticks. Dropping the fraction would lose
        // 2,400 ticks over these 3,600 frames.
        for (int i = 0; i < fps * 60; ++i) clock.Advance(1.0 / fps);
        EXPECT_EQ(clock.Now().TicksSince(start), 60 * DateTime::kTicksPerSecond);
        // The same clock runs on for an hour, so the total is 60 + 3600 = 3660 seconds and any
        // drift from the first minute would still show.
        for (int i = 0; i < fps * 3600; ++i) clock.Advance(1.0 / fps);
        EXPECT_EQ(clock.Now().TicksSince(start), 3660 * DateTime::kTicksPerSecond);
    }
    // Frame times measured in nanoseconds, as a real loop sees them, add up to the tick as well.
    WallClock clock(start);
    // 16,666,667 ns is 166,666.67 ticks, so a thousand frames make 166,666,670. Cutting each frame
    // to whole ticks would give 166,666,000.
    for (int i = 0; i < 1000; ++i) clock.Advance(16'666'667e-9);
    EXPECT_EQ(clock.Now().TicksSince(start), 166'666'670);
}

class ClockTest : public AppFixture {};

TEST_F(ClockTest, SimulatedClockMovesWithFramesAndChangesAreSeenNextFrame) {
    // Has to equal the moment at which the fixture starts its simulated clock. The fixture's
    // frames last a sixtieth of a second, so 60 of them make one second.
    const DateTime start = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
    EXPECT_EQ(Clock::Now(), start);
    Frames(60);
    EXPECT_EQ(Clock::Now(), start.AddSeconds(1));

    app->clock().Add(3600);
    EXPECT_EQ(Clock::Now(), start.AddSeconds(1)) << "not before the next frame";
    Frame();
    // One second of earlier frames, the added 3600, and this frame's own 166,666 whole ticks; the
    // remaining two thirds of a tick are carried.
    EXPECT_EQ(Clock::Now().TicksSince(start), 3601 * DateTime::kTicksPerSecond + 166'666);

    const DateTime tomorrow = DateTime::FromCivil(2026, 12, 24, 0, 0, 5);
    app->clock().Set(tomorrow);
    // Unlike after Add, the frame that applies Set does not add its own interval: the clock reads
    // exactly the moment that was set.
    Frame();
    EXPECT_EQ(Clock::Now(), tomorrow);
    // After a jump the carry starts again: a minute of frames is a minute to the tick.
    Frames(3600);
    EXPECT_EQ(Clock::Now(), tomorrow.AddSeconds(60));
}

} // namespace
