/*
 * Checks calendar conversion, text parsing and the simulated clock. The date tests turn civil
 * fields into ticks and back, both directly and through ISO text. The clock test runs frames and
 * shows that the time read through Clock::Now() changes only when a frame runs.
 */
#include "fixtures/AppFixture.h"

#include "engine/DateTime.h"
#include "engine/WallClock.h"

using namespace engine;

namespace {

TEST(DateTimeTest, TicksCountHundredNanosecondsFromTheYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).ticks, DateTime::kTicksPerDay);
    // 1970-01-01 is a well-known tick count.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621355968000000000LL);
    // Unix time counts from 1970, which is 719162 days after the first tick, each of 864000000000
    // ticks.
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks, 621355968000000000LL);
}

TEST(DateTimeTest, CivilFieldsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, dow, doy;
    };
    // The last two columns are the expected day of the week, 1 for a Monday and 5 for a Friday,
    // and the day of the year counted from 1. The year 2000 is a leap year, so 1 March is 31 + 29
    // + 1 = 61; 2100 is not, so it ends on day 365.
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
        EXPECT_EQ(DateTime::Parse(t.ToIsoString()), t);
    }
}

TEST(DateTimeTest, ParseRejectsMalformedText) {
    for (const char* bad : {"", "2026", "2026-13-01", "2026-12-23T25:00:00", "2026-12-23X10:00:00", "yesterday"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    // A space may stand in for the T, and a date without a time means midnight.
    EXPECT_EQ(DateTime::Parse("2026-12-23 08:15:00"), DateTime::FromCivil(2026, 12, 23, 8, 15, 0));
    EXPECT_EQ(DateTime::Parse("2026-12-23"), DateTime::FromCivil(2026, 12, 23));
}

class ClockTest : public AppFixture {};

TEST_F(ClockTest, SimulatedClockMovesWithFramesAndChangesAreSeenNextFrame) {
    const DateTime start = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
    EXPECT_EQ(Clock::Now(), start);
    Frames(60);
    EXPECT_NEAR(Clock::Now().SecondsSince(start), 1.0, 1e-6);

    app->clock().Add(3600);
    EXPECT_NEAR(Clock::Now().SecondsSince(start), 1.0, 1e-6) << "not before the next frame";
    Frame();
    // The added hour arrives together with this frame's own 1/60 second.
    EXPECT_NEAR(Clock::Now().SecondsSince(start), 3601.0 + 1.0 / 60, 1e-6);

    const DateTime tomorrow = DateTime::FromCivil(2026, 12, 24, 0, 0, 5);
    app->clock().Set(tomorrow);
    Frame();
    // Unlike after Add, the frame following Set shows exactly the time that was set, without a
    // frame step on top.
    EXPECT_EQ(Clock::Now(), tomorrow);
}

} // namespace
