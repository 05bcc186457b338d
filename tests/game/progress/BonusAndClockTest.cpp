/*
 * Checks the time-based side of the player's progress: timed bonuses, the daily refresh, the count
 * of play time, and the helpers for time texts and week bounds. A bonus is kept as its end time in
 * the stored record, and the remaining seconds and the running flags are derived from that and the
 * clock. Tests move the clock by frames or restart the game at a chosen date. For the daily
 * refresh, the record is loaded first and the clock started after it, since the clock's start
 * compares the stored day with the current one.
 */
#include "ProgressFixture.h"

#include "progress/MainUIManager.h"
#include "progress/TaskManager.h"
#include "progress/TimeManager.h"
#include "progress/UserDataManager.h"

#include "engine/Time.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using engine::DateTime;

class BonusAndClockTest : public ProgressFixture {
protected:
    // The game as the launcher and the menu start it.
    void Launch() {
        // The user data comes first, because starting the clock can run the day refresh, which
        // changes the loaded inventory.
        udm().Init();
        TaskManager::Instance()->Init();
        TimeManager::Instance();
        Frame();
    }
    int refreshes = 0;
    void CountRefreshes() {
        // Add this before Launch(): a refresh at the clock's start would otherwise go uncounted.
        MainUIManager::ChangeUIEvent->Add([this] { ++refreshes; });
    }
};

TEST_F(BonusAndClockTest, ABonusIsExtendedWhileItRunsAndStartsFreshOnceItEnded) {
    struct Case {
        TaskRewardType type;
        double endsIn; // seconds from now before the reward; 0: never set
        int minutes;
        double expected;
    };
    // A running bonus adds to what is left: 600 s plus 30 minutes gives 2400. One that ended 60 s
    // ago counts from now, giving 1800. With 59.5 s left, one more minute reads 119, the half
    // second being dropped.
    const Case cases[] = {
        {TaskRewardType::ScoreX2, 600, 30, 2400},
        {TaskRewardType::ScoreX2, -60, 30, 1800},
        {TaskRewardType::InfinityEnergy, 0, 15, 900},
        {TaskRewardType::InfinityRotate, 59.5, 1, 119},
        {TaskRewardType::InfinityKey, 1, 5, 301},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        const std::string key = UserDataManager::BonusKey(k.type);
        // Zero stands for a record without an end time, written as an empty DateTime, and not for
        // a bonus ending now.
        times().Set(key, k.endsIn == 0 ? DateTime{} : Now().AddSeconds(k.endsIn));
        udm().ChangeBounsTime(k.type, k.minutes);
        EXPECT_EQ(Ahead(times()[key]), k.expected);
        EXPECT_EQ(udm().GetUntilNowTime(k.type), static_cast<int>(k.expected));
    }
    EXPECT_TRUE(udm().isScorex2 && udm().isInfinityEnergy && udm().isInfinityRotate && udm().isInfinityKey);
    // The second ScoreX2 case replaced the end set by the first, so 1800 s remain. The key bonus
    // has 1 + 300 = 301 s. No frame has passed, so both texts are exact.
    EXPECT_EQ(udm().GetTaskRewardTime(TaskRewardType::ScoreX2), "30:00");
    EXPECT_EQ(udm().GetTaskRewardTime(TaskRewardType::InfinityKey), "05:01");
}

// A damaged record can hold any tick count; it reads as the nearest edge of the years 1 to 9999.
TEST_F(BonusAndClockTest, BonusEndsOutsideTheYearsReadAsTheirEdges) {
    struct Case {
        const char* name;
        int64_t ticks;
        int until;
        bool running;
        // The number as it stands in the stored record, where no tick count can say it: beyond 64 bits
        // or written as a fraction.
        const char* written = nullptr;
    };
    // The expected seconds saturate at the int limits. The end of the year 9999 is roughly 2.5e11
    // s away, far above INT_MAX at about 2.1e9, and an unset time lies about as far beyond INT_MIN
    // on the other side.
    const Case cases[] = {
        {"before the year 1", INT64_MIN, INT_MIN, false},
        {"unset", 0, INT_MIN, false},
        {"after the year 9999", INT64_MAX, INT_MAX, true},
        {"at the end of the year 9999", DateTime::kMaxTicks, INT_MAX, true},
        {"one past 63 bits", INT64_MAX, INT_MAX, true, "9223372036854775808"},
        {"the largest 64-bit count", INT64_MAX, INT_MAX, true, "18446744073709551615"},
        {"a huge fraction", INT64_MAX, INT_MAX, true, "1e300"},
        {"a huge negative fraction", INT64_MIN, INT_MIN, false, "-1e300"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        times().Set("kScorex2Time", DateTime{k.ticks});
        udm().CheckBonusStatus();
        EXPECT_EQ(udm().GetUntilNowTime(TaskRewardType::ScoreX2), k.until);
        EXPECT_EQ(udm().isScorex2, k.running);

        // The same read back from a stored record.
        UserData d;
        constexpr int64_t kMark = 777'777'777'777; // stands in for the written number
        d.gameData.time.Set("kScorex2Time", DateTime{k.written ? kMark : k.ticks});
        std::string text = nlohmann::json(d).dump();
        // The number is swapped in the JSON text itself, because 9223372036854775808 is one more
        // than a signed 64-bit tick count can hold. The mark has to be unique in the dump, as the
        // first match is replaced.
        if (k.written) text.replace(text.find(std::to_string(kMark)), std::to_string(kMark).size(), k.written);
        store().Save("UserData", text);
        // Restarted at the same start time, so the seconds expected before the reload hold after
        // it too.
        Restart(Start());
        EXPECT_EQ(times()["kScorex2Time"], DateTime::FromTicks(k.ticks));
        EXPECT_EQ(udm().GetUntilNowTime(TaskRewardType::ScoreX2), k.until);
    }
}

// For kinds without a timer the change is ignored: -1 and an empty optional are returned, and no
// key is added to the record.
TEST_F(BonusAndClockTest, KindsWithoutATimeHaveNoBonus) {
    for (TaskRewardType t : {TaskRewardType::None, TaskRewardType::Energy, TaskRewardType::RotateItem,
                             TaskRewardType::Key, TaskRewardType::Gold}) {
        udm().ChangeBounsTime(t, 30);
        EXPECT_EQ(udm().GetUntilNowTime(t), -1);
        EXPECT_FALSE(udm().GetTaskRewardTime(t).has_value());
    }
    EXPECT_TRUE(times().keyPairs.empty());
}

TEST_F(BonusAndClockTest, ABonusEndsByItselfInTheFrameItRunsOut) {
    udm().ChangeBounsTime(TaskRewardType::InfinityEnergy, 1);
    // One minute is 60 frames of one second. After 59 the bonus still runs, and the next frame
    // clears the flag without a call from the test.
    Frames(59, 1.0);
    EXPECT_TRUE(udm().isInfinityEnergy);
    Frame(1.0);
    EXPECT_FALSE(udm().isInfinityEnergy);
    EXPECT_NE(times()["kInfinityEnergyTime"].ticks, 0) << "its end stays in the record";
}

// The short form leaves the hours out below 3600 s, the full form keeps them. For example 3725 = 1
// × 3600 + 2 × 60 + 5 gives 01:02:05 in both.
TEST_F(BonusAndClockTest, TimeTexts) {
    struct Case { int s; const char* short_; const char* full; };
    for (const Case& k : {Case{59, "00:59", "00:00:59"}, Case{3599, "59:59", "00:59:59"},
                          Case{3600, "01:00:00", "01:00:00"}, Case{3725, "01:02:05", "01:02:05"},
                          Case{0, "00:00", "00:00:00"}}) {
        EXPECT_EQ(TimeManager::ConvertSecondsToHmsTimeString(k.s), k.short_) << k.s;
        EXPECT_EQ(TimeManager::ConvertSecondsToHms(k.s), k.full) << k.s;
    }
}

TEST_F(BonusAndClockTest, ANewPlayersFirstDayIsRecordedWithoutARefresh) {
    CountRefreshes();
    Launch();
    EXPECT_EQ(times()["TodayTime"], DateTime::FromCivil(2026, 12, 23));
    EXPECT_EQ(TimeManager::Today(), DateTime::FromCivil(2026, 12, 23));
    EXPECT_EQ(refreshes, 0);
    // Five is also what a refresh would set, so this value alone proves nothing; the refresh
    // counter and the flag below tell the two apart.
    EXPECT_EQ(inv().getFreeVideoGoldCount, 5);
    EXPECT_FALSE(inv().isRefreshOnlineGold) << "the day refresh did not run";
}

TEST_F(BonusAndClockTest, TheDayRefreshRunsOnceForEachChangeOfDate) {
    // Yesterday's state, stored.
    Launch();
    // These values differ from what the refresh leaves behind, so each reset can be seen after the
    // restart.
    inv().getFreeVideoGoldCount = 1;
    inv().noLimitEnergyVideoCount = 2;
    inv().isShowInfinity = inv().isShowSecoundInfinity = true;
    udm().SetVivoPrivilege(2);
    // Quitting comes before the restart, so the changed values are in the stored record that the
    // next start reads.
    app->Quit();

    // Started on a later day: the refresh runs at the clock's start.
    Restart(DateTime::FromCivil(2026, 12, 24, 23, 59, 0));
    CountRefreshes();
    Launch();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(inv().getFreeVideoGoldCount, 5);
    EXPECT_EQ(inv().noLimitEnergyVideoCount, 0);
    EXPECT_FALSE(inv().isShowInfinity || inv().isShowSecoundInfinity);
    EXPECT_TRUE(inv().isRefreshOnlineGold);
    EXPECT_EQ(udm().GetVivoPrivilege(), 0);
    EXPECT_EQ(TimeManager::Today(), DateTime::FromCivil(2026, 12, 24));
    EXPECT_LT(TimeManager::OnlineTime(), 1) << "today's play starts from nothing";

    // Left running past midnight: once, in the first frame of the new day.
    inv().getFreeVideoGoldCount = 2;
    // The start was at 23:59:00, so 59 one-second frames stay short of midnight and the sixtieth
    // crosses it.
    Frames(59, 1.0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(inv().getFreeVideoGoldCount, 2);
    Frame(1.0);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(inv().getFreeVideoGoldCount, 5);
    EXPECT_EQ(TimeManager::Today(), DateTime::FromCivil(2026, 12, 25));
    Frames(120, 1.0);
    EXPECT_EQ(refreshes, 2);
    // Exactly the 120 frames since the change of day: the frame that crossed midnight reset the
    // count and adds nothing to it.
    EXPECT_FLOAT_EQ(TimeManager::OnlineTime(), 120);
}

TEST_F(BonusAndClockTest, TheClockCountsPlayAndNotesWhenTheGameWentAway) {
    Launch();
    Frames(30, 1.0);
    EXPECT_EQ(TimeManager::OfflineStart(), Now()) << "never away: reads as now";
    app->SetPaused(true);
    EXPECT_TRUE(engine::LogCapture::Contains(R"(Track:["game_end",{"online_time":30}])"));
    EXPECT_EQ(times()["OfflineStart"], Now());
    app->SetPaused(false);
    Frames(5, 1.0);
    app->Quit();
    // The count starts again after the pause, so this event carries 5 and not 35.
    EXPECT_TRUE(engine::LogCapture::Contains(R"(Track:["game_end",{"online_time":5}])"));
}

TEST_F(BonusAndClockTest, TheGameClocksNetworkTimeFollowsTheDeviceWithoutAnEndpoint) {
    Launch();
    EXPECT_EQ(TimeManager::Now(), Now());
    // The device clock jumps an hour ahead without frames, and the game's time has to catch up
    // within the next three. They add seconds of their own, hence the comparison by at least.
    app->clock().Add(3600);
    Frames(3, 1.0);
    EXPECT_GE(TimeManager::Now(), Start().AddSeconds(3600));
}

// Weeks run from Monday to Sunday: Sunday the 27th belongs to the week of Monday the 21st, six
// days earlier. The time of day, 8:30, is kept, and a date already on the bound is returned
// unchanged.
TEST_F(BonusAndClockTest, WeekBounds) {
    const DateTime sunday = DateTime::FromCivil(2026, 12, 27, 8, 30);
    const DateTime monday = DateTime::FromCivil(2026, 12, 21, 8, 30);
    EXPECT_EQ(TimeManager::GetMondayDate(sunday), monday);
    EXPECT_EQ(TimeManager::GetMondayDate(monday), monday);
    EXPECT_EQ(TimeManager::GetSundayDate(monday), sunday);
    EXPECT_EQ(TimeManager::GetSundayDate(sunday), sunday);
}
