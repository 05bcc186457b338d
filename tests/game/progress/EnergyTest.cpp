#include "ProgressFixture.h"

#include "progress/MainUIManager.h"
#include "progress/TaskRewardType.h"
#include "progress/UserDataManager.h"

#include <gtest/gtest.h>

using engine::DateTime;

class EnergyTest : public ProgressFixture {
protected:
    // Looks the moment up again at each call, so it follows resets and restarts. Zero ticks mean
    // that no recovery is recorded.
    DateTime F() { return times()["RecoverEnergyTime"]; }
    // A stored record with this much energy and full recovery `ahead` seconds from the start.
    void StoreEnergy(int energy, double ahead) {
        // Goes straight to the store, past the running manager, so a restart must follow before
        // the game sees it. `ahead` counts from Start(), so the restart has to begin there too.
        UserData d;
        d.inventory.consumable.energy = energy;
        d.gameData.time.Set("RecoverEnergyTime", Start().AddSeconds(ahead));
        store().Save("UserData", nlohmann::json(d).dump());
    }
    void Seconds(int n) { Frames(n, 1.0); }
    DateTime StoredMoment(const std::string& key) {
        // Kept in a named variable because the loop below walks a part of it. A temporary would be
        // gone before the first pass.
        const nlohmann::json stored = Stored();
        for (const auto& pair : stored["gameData"]["time"]["keyPairs"])
            if (pair["key"] == key) return DateTime::FromTicks(pair["value"].get<int64_t>());
        return {};
    }
};

TEST_F(EnergyTest, ALevelCostStartsRecoveryAndTheLastUnitStopsIt) {
    inv().energy = 7;
    udm().Init();
    // The cost is passed as a signed change: 7 becomes 6, so it is -1 here.
    udm().OnChangeEnergyCallBack(config.NormalCostEnergy, false);
    EXPECT_EQ(inv().energy, 6);
    EXPECT_EQ(Ahead(F()), 60);
    // With a single unit missing, the next unit and full recovery fall on the same moment.
    EXPECT_EQ(Ahead(udm().nextTime), 60);
    EXPECT_TRUE(udm().isBeginEnergyCountDown);

    int raised = 0;
    // Subscribed after the spend, so only the recovery is counted: one raise for the finished
    // unit, none for the 59 seconds before it.
    MainUIManager::ChangeUIEvent->Add([&] { ++raised; });
    Seconds(59);
    EXPECT_EQ(inv().energy, 6);
    Seconds(1);
    EXPECT_EQ(inv().energy, 7);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(udm().isBeginEnergyCountDown);
    EXPECT_EQ(F().ticks, 0) << "full again: no recovery moment";
    Seconds(120);
    EXPECT_EQ(inv().energy, 7);
}

TEST_F(EnergyTest, TheRecoveryCheckAfterARestartCreditsWhatGrewBackWhileClosed) {
    struct Case {
        int energy;
        double fullIn;
        int expected;
        double nextIn; // seconds until the next unit; 0 when full
    };
    const Case cases[] = {
        {3, 150, 4, 30},  // E = 420 - 150 = 270: 4.5 - 3 owed, truncated to 1; 60 - 270 mod 60 = 30
        {3, 240, 3, 60},  // nothing owed yet, the interval just began
        {1, 61, 5, 1},    // E = 359: energy stands at 5.98, so four units owed; the next in one second
        {2, -500, 7, 0},  // full long ago: capped at the maximum
        {2, -70 * 365.25 * 86400, 7, 0}, // more seconds ago than an int holds
        {6, 170, 6, 50},  // a reward put energy ahead of its recovery: nothing owed, but the timer runs
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fullIn);
        StoreEnergy(k.energy, k.fullIn);
        Restart(Start());
        udm().Init();
        EXPECT_EQ(inv().energy, k.expected);
        if (k.nextIn > 0) {
            EXPECT_EQ(Ahead(udm().nextTime), k.nextIn);
            EXPECT_TRUE(udm().isBeginEnergyCountDown);
            Seconds(static_cast<int>(k.nextIn));
            EXPECT_EQ(inv().energy, k.expected + 1) << "the interrupted interval ends on time";
        } else {
            EXPECT_FALSE(udm().isBeginEnergyCountDown);
            EXPECT_EQ(F().ticks, 0);
        }
    }
}

TEST_F(EnergyTest, GainsPastTheMaximumAreKeptAndOnlyPurchasesMoveRecoveryEarlier) {
    struct Case {
        const char* name;
        int energy, gain;
        bool isForce;
        int expected;
        double fullIn; // after the gain; 0 for unset
    };
    // A forced gain pulls full recovery 60 s earlier per unit, an unforced one leaves it alone.
    // From 2 energy the moment is 300 s ahead: a reward of 3 keeps 300, a purchase of 3 gives 300
    // - 180 = 120. Reaching 7 or more clears the moment either way.
    const Case cases[] = {
        {"a purchase past the maximum", 5, 5, true, 10, 0},
        {"a task reward below the maximum", 2, 3, false, 5, 300},
        {"a purchase below the maximum", 2, 3, true, 5, 120},
        {"the free gift", 0, 10, true, 10, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Drops the recovery moment of the previous case, which would otherwise shift this one.
        udm().ResetData();
        inv().energy = 7;
        udm().OnChangeEnergyCallBack(k.energy - 7, false); // spent down: F is 60 s per unit ahead
        ASSERT_EQ(inv().energy, k.energy);
        ASSERT_EQ(Ahead(F()), 60.0 * (7 - k.energy));
        udm().OnChangeEnergyCallBack(k.gain, k.isForce);
        EXPECT_EQ(inv().energy, k.expected);
        if (k.fullIn == 0) {
            EXPECT_EQ(F().ticks, 0);
            EXPECT_FALSE(udm().isBeginEnergyCountDown);
        } else {
            EXPECT_EQ(Ahead(F()), k.fullIn);
        }
    }
    // Energy above the maximum stays until it is spent.
    udm().ResetData();
    // The fresh record holds 0, so this makes 10. Five minutes must neither add to it nor trim it
    // to 7.
    udm().OnChangeEnergyCallBack(10, true);
    Seconds(300);
    EXPECT_EQ(inv().energy, 10);
}

TEST_F(EnergyTest, SpendingNeverTakesEnergyBelowZero) {
    inv().energy = 0;
    udm().OnChangeEnergyCallBack(-1, false);
    EXPECT_EQ(inv().energy, 0);
    EXPECT_FALSE(udm().CheckEnergy());

    inv().energy = 7;
    udm().OnChangeEnergyCallBack(-4, false);
    // Only 3 units are left to take, so the moment moves from 240 s to 240 + 180 = 420 s, not by
    // the full 300.
    udm().OnChangeEnergyCallBack(-5, false);
    EXPECT_EQ(inv().energy, 0);
    EXPECT_EQ(Ahead(F()), 420) << "only what was there is owed back";
}

TEST_F(EnergyTest, UnlimitedEnergyWaivesCostsUntilTheCountIsReset) {
    inv().energy = 3;
    udm().OnChangeNoLimitEnergyCount(1);
    EXPECT_FALSE(UserDataManager::Inventory().IsNoLimitEnergy());
    // One count is not enough; the second switches unlimited energy on. The clock stands at 10:00,
    // which leaves 14 hours of the day.
    udm().OnChangeNoLimitEnergyCount(1);
    EXPECT_TRUE(UserDataManager::Inventory().IsNoLimitEnergy());
    EXPECT_EQ(UserDataManager::InfinityEnergyLeftTime(), 14 * 3600) << "until midnight";

    udm().OnChangeEnergyCallBack(-1, false);
    EXPECT_EQ(inv().energy, 3);
    inv().energy = 0;
    // With unlimited energy the check passes even at zero.
    EXPECT_TRUE(udm().CheckEnergy());

    udm().ResetDataForDayRefresh();
    EXPECT_FALSE(udm().CheckEnergy());
    inv().energy = 3;
    udm().OnChangeEnergyCallBack(-1, false);
    EXPECT_EQ(inv().energy, 2);
}

TEST_F(EnergyTest, AGoneAndBackPauseKeepsTheRecoveryGoing) {
    inv().energy = 7;
    udm().Init();
    udm().OnChangeEnergyCallBack(-3, false); // 4, full in 180 s, next unit in 60 s
    Seconds(10);
    app->SetPaused(true);
    EXPECT_FALSE(udm().isBeginEnergyCountDown);
    EXPECT_EQ(StoredMoment("RecoverEnergyTime"), F());
    EXPECT_EQ(Ahead(F()), 170) << "the way back to full is not forgotten";

    // A short trip away: nothing is owed, and the next unit is not handed out early.
    app->clock().Add(5);
    Frame(0);
    app->SetPaused(false);
    Frame(0);
    EXPECT_EQ(inv().energy, 4);
    EXPECT_TRUE(udm().isBeginEnergyCountDown);
    // 10 s before the pause, 5 s away and 44 s here make 59 s since the cost, one short of a unit.
    Seconds(44);
    EXPECT_EQ(inv().energy, 4);
    Seconds(1);
    EXPECT_EQ(inv().energy, 5);

    // A long one: the units that grew back meanwhile are credited.
    app->SetPaused(true);
    // 60 s have passed since the cost, so this makes 160 s: two whole units on top of the 4 that
    // were left.
    app->clock().Add(100);
    Frame(0);
    app->SetPaused(false);
    EXPECT_EQ(inv().energy, 6);
}

// A reward that is not a purchase puts energy ahead of its recovery moment; a trip to the background
// after it must not stop the recovery, whether the player then waits or starts a level.
class EnergyAfterARewardTest : public EnergyTest, public testing::WithParamInterface<bool> {};

TEST_P(EnergyAfterARewardTest, ATripAwayDoesNotStopTheRecovery) {
    const bool levelMeanwhile = GetParam();
    inv().energy = 7;
    udm().Init();
    udm().OnChangeEnergyCallBack(-3, false); // 4: full in 180 s, the next unit in 60 s
    udm().OnChangeEnergyCallBack(2, false);  // 6: a reward that is not a purchase leaves the moment alone
    app->SetPaused(true);
    app->clock().Add(10);
    Frame(0);
    app->SetPaused(false);
    EXPECT_EQ(inv().energy, 6);
    EXPECT_TRUE(udm().isBeginEnergyCountDown);
    EXPECT_EQ(Ahead(udm().nextTime), 50) << "the interval under way ends when it would have";

    if (!levelMeanwhile) {
        Seconds(49);
        EXPECT_EQ(inv().energy, 6);
        Seconds(1);
        EXPECT_EQ(inv().energy, 7) << "the unit due 60 s after the cost";
        EXPECT_FALSE(udm().isBeginEnergyCountDown);
        return;
    }
    // A level started meanwhile costs one unit, and that unit is not handed back in the next frame.
    Seconds(20);
    udm().OnChangeEnergyCallBack(-1, false);
    EXPECT_EQ(inv().energy, 5);
    Frame();
    EXPECT_EQ(inv().energy, 5);
    Seconds(29);
    EXPECT_EQ(inv().energy, 5);
    Seconds(1);
    EXPECT_EQ(inv().energy, 6) << "the unit due 60 s after the first cost";
}

INSTANTIATE_TEST_SUITE_P(Energy, EnergyAfterARewardTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "ALevelMeanwhile" : "LeftAlone"; });

// Coming back from the background re-derives the recovery from the stored moments exactly as a new start
// of the game at that moment would: the same energy, the same next unit, the same timer state.
TEST_F(EnergyTest, AResumeRetimesTheRecoveryAsARestartWould) {
    struct Case {
        int energy;
        double fullIn;
        double away;
    };
    const Case cases[] = {
        {6, 170, 10},   // energy ahead of its recovery moment
        {4, 170, 5},    // nothing owed yet
        {4, 170, 100},  // one unit owed, the next one part-way
        {1, 61, 30},    // several owed
        {0, 420, 1000}, // full meanwhile
        {3, 150, 45.5}, // not on a whole second
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.energy << " energy, full in " << k.fullIn << ", away " << k.away);
        StoreEnergy(k.energy, k.fullIn);
        Restart(Start());
        udm().Init();
        app->SetPaused(true);
        const std::string saved = store().Load("UserData").value_or("");
        app->clock().Add(k.away);
        Frame(0);
        app->SetPaused(false);
        const int energy = inv().energy;
        const DateTime next = udm().nextTime, full = F();
        const bool running = udm().isBeginEnergyCountDown;

        Restart(Now());
        store().Save("UserData", saved);
        udm().Init();
        EXPECT_EQ(energy, inv().energy);
        EXPECT_EQ(next, udm().nextTime) << Ahead(next) << " s against " << Ahead(udm().nextTime) << " s";
        EXPECT_EQ(full, F());
        EXPECT_EQ(running, udm().isBeginEnergyCountDown);
    }
}

TEST_F(EnergyTest, AtSixtyFramesASecondAUnitArrivesInTheFrameItIsDue) {
    inv().energy = 7;
    udm().Init();
    udm().OnChangeEnergyCallBack(-1, false);
    Frames(3599);
    EXPECT_EQ(inv().energy, 6);
    Frame();
    EXPECT_EQ(inv().energy, 7) << "60 s after the cost, not a frame later";
}

TEST_F(EnergyTest, BelowTheMaximumWithoutARecoveryMomentRecoveryStartsAfresh) {
    // A new player has no energy and no recorded cost.
    udm().Init();
    EXPECT_EQ(inv().energy, 0) << "nothing is paid out for time never spent";
    EXPECT_EQ(Ahead(F()), 420);
    Seconds(59);
    EXPECT_EQ(inv().energy, 0);
    Seconds(1);
    EXPECT_EQ(inv().energy, 1);
}

TEST_F(EnergyTest, TheEnergyCountdownReadsFromTheRecoveryMoment) {
    inv().energy = 7;
    udm().OnChangeEnergyCallBack(-2, false);
    EXPECT_EQ(udm().GetRecoverEnergyTime(), 120);
    udm().StopEnergyCountDown();
    // Zero or less both count as stopped, so a negative value is accepted here.
    EXPECT_LE(udm().GetRecoverEnergyTime(), 0);
    EXPECT_EQ(udm().nextTime.ticks, 0);
}
