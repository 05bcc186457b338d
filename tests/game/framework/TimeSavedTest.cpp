/*
 * Checks a countdown kept as a start and an end moment in a replaceable store, with the remaining
 * seconds worked out from the clock when they are read. The store here is a map in the fixture,
 * keyed by ST_ or ET_ plus the countdown's name, so a new object with the same name continues the
 * same countdown. Frame moves the clock on, by the given seconds where a test passes them. Setting
 * an end can also rewrite the start, so the order of the two setters matters.
 */
#include "fixtures/AppFixture.h"

#include "framework/TimeSaved.h"

#include "engine/WallClock.h"

#include <climits>
#include <map>
#include <string>

using engine::DateTime;

namespace {

class TimeSavedTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // An unset key reads as a default DateTime. The contains check comes first because
        // indexing the map would insert an entry, and one test requires that reading leaves it
        // empty.
        TimeSaved::SetStore([this](const std::string& key) { return stored.contains(key) ? stored[key] : DateTime{}; },
                            [this](const std::string& key, DateTime value) { stored[key] = value; });
    }
    // The clock stands still between frames, which is why moments can be compared for exact
    // equality.
    DateTime Now() { return engine::Clock::Now(); }
    std::map<std::string, DateTime> stored;
};

TEST_F(TimeSavedTest, ALevelCountdownHasItsWholeTimeInTheFrameItStarts) {
    TimeSaved countDown("StageCountDown");
    countDown.SetStartTime(Now());
    countDown.SetEndTime(Now().AddSeconds(60));
    EXPECT_EQ(countDown.RemainingTime(), 60);
    EXPECT_EQ(stored["ST_StageCountDown"], Now());
    EXPECT_EQ(stored["ET_StageCountDown"], Now().AddSeconds(60));

    // The waits add up: 59.75 s left reads as 59, then 30 s as 30, 0.5 s as 0, and past the end it
    // stays 0 instead of going negative.
    struct Step {
        double after;
        int left;
    };
    // Whole seconds, truncated: 0.5 s left already reads as 0.
    for (const Step s : {Step{0.25, 59}, Step{29.75, 30}, Step{29.5, 0}, Step{0.5, 0}, Step{100, 0}}) {
        Frame(s.after);
        EXPECT_EQ(countDown.RemainingTime(), s.left) << "after another " << s.after << " s";
    }
}

TEST_F(TimeSavedTest, SurvivesARestartThroughTheStoredMoments) {
    {
        TimeSaved countDown("StageCountDown");
        countDown.SetStartTime(Now());
        countDown.SetEndTime(Now().AddSeconds(120));
    }
    Frame(20);
    const TimeSaved again("StageCountDown");
    EXPECT_EQ(again.RemainingTime(), 100);
    // Other keys are other countdowns.
    EXPECT_EQ(TimeSaved("Other").RemainingTime(), 0);
}

TEST_F(TimeSavedTest, UnsetMomentsReadAsNowAndLeaveNothingToRun) {
    const TimeSaved fresh("Fresh");
    EXPECT_EQ(fresh.StartTime(), Now());
    EXPECT_EQ(fresh.EndTime(), Now());
    EXPECT_EQ(fresh.RemainingTime(), 0);
    EXPECT_TRUE(stored.empty()) << "reading must not write";
}

TEST_F(TimeSavedTest, AnEndThatLeavesNothingToRunRestartsTheStart) {
    TimeSaved t("Bonus");
    const DateTime longAgo = Now().AddSeconds(-3600);
    t.SetStartTime(longAgo);
    // This end is already past, so the start moves from an hour ago to now, in the store as well.
    t.SetEndTime(Now().AddSeconds(-10));
    EXPECT_EQ(t.RemainingTime(), 0);
    EXPECT_EQ(t.StartTime(), Now());
    EXPECT_EQ(stored["ST_Bonus"], Now());

    // An end still ahead keeps the start it had.
    t.SetStartTime(longAgo);
    t.SetEndTime(Now().AddSeconds(10));
    EXPECT_EQ(t.StartTime(), longAgo);
    EXPECT_EQ(t.RemainingTime(), 10);
}

TEST_F(TimeSavedTest, ACountdownThatHasNotStartedYetHasNothingLeft) {
    TimeSaved t("Later");
    // The end goes first, while the unset start still reads as now. With the start then 30 s
    // ahead, the 60 s window has not opened and 0 is reported, not 60 or 90.
    t.SetEndTime(Now().AddSeconds(90));
    t.SetStartTime(Now().AddSeconds(30));
    EXPECT_EQ(t.RemainingTime(), 0);
    Frame(30);
    EXPECT_EQ(t.RemainingTime(), 60);
}

TEST_F(TimeSavedTest, ACountdownBeyondTheYearsEndsWithTheLastOneAndStillRuns) {
    TimeSaved t("Long");
    t.SetStartTime(Now());
    // Both values overshoot the calendar and are held at its last second. The thousands of years
    // left exceed an int of seconds, which covers about 68 years, so the result is capped too.
    for (const double seconds : {1e13, 1e300}) {
        t.SetEndTime(Now().AddSeconds(seconds));
        EXPECT_EQ(t.EndTime().ToIsoString(), "9999-12-31T23:59:59") << seconds;
        EXPECT_EQ(t.RemainingTime(), INT_MAX) << seconds;
    }
    EXPECT_EQ(t.StartTime(), Now()) << "a countdown that runs keeps its start";
}

TEST_F(TimeSavedTest, KeepsTheMomentsForTheRunWhenNoRecordIsInstalled) {
    // Empty functions remove the store. The second object below still finds the end set by the
    // first, so the moments are held outside the objects.
    TimeSaved::SetStore({}, {});
    TimeSaved("Run").SetEndTime(Now().AddSeconds(5));
    EXPECT_EQ(TimeSaved("Run").RemainingTime(), 5);
    EXPECT_TRUE(stored.empty());
}

} // namespace
