/*
 * Drives level starts, wins, failures and their presentation on the level scene, then reads the
 * outcome back from the inventory, the stage record, the stored JSON and the tracking text. The
 * table tests call SetUp() again for each row and set their preconditions between that call and
 * LoadLevel(), because the level start itself already reads and changes them. Rule results are
 * triggered by calling the manager directly. Presentation is triggered by setting the static
 * gameProcess and then calling OnValueChange() on the UI. Timed steps then advance only through
 * Frame() and Seconds().
 */
#include "game/play/LevelSceneFixture.h"

#include "board/BlockGroup.h"
#include "platform/TrackingManager.h"
#include "progress/TaskManager.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

class GameManagerTest : public LevelSceneFixture {};

TEST_F(GameManagerTest, AStartWithoutEnergyOpensTheOfferAndChargesNothing) {
    struct Case {
        const char* name;
        int energy;
        // Copied into isFirstNoEnergy. True means the gift is already used up, so the start moves
        // on to the next offer.
        bool firstNoEnergyTaken;
        bool secondInfinityShown;
        const char* dialog; // null: the level starts
    };
    // With energy at 0 the two flags pick the dialog in order: gift not taken gives the free
    // offer, gift taken but second offer unseen gives the unlimited one, and both set gives the
    // plain notice. With energy left the flags play no part in the outcome.
    const Case cases[] = {
        {"energy left", 3, false, false, nullptr},
        {"no energy, gift not taken", 0, false, false, "FreeEnergyBorderUI"},
        {"no energy, gift taken", 0, true, false, "NoLimitEnergyBorderUI"},
        {"no energy, both offers seen", 0, true, true, "NoEnergyBorderUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inv().energy = c.energy;
        inv().isFirstNoEnergy = c.firstNoEnergyTaken;
        inv().isShowSecoundInfinity = c.secondInfinityShown;
        LoadLevel(2);
        if (c.dialog) {
            // Comparing the whole list also proves that no other dialog, such as the level banner,
            // is up beside the offer.
            EXPECT_EQ(Showing(), std::vector<std::string>{c.dialog});
            EXPECT_EQ(inv().energy, c.energy);
            EXPECT_EQ(rules().gameFieldData, nullptr) << "no attempt starts";
            EXPECT_TRUE(Tracked("level_begin").empty());
        } else {
            EXPECT_EQ(Showing(), std::vector<std::string>{"BeginBorderUI"});
            EXPECT_EQ(inv().energy, c.energy - 1);
            ASSERT_NE(rules().gameFieldData, nullptr);
            EXPECT_EQ(Tracked("level_begin").size(), 1u);
            // An accepted start leaves the level's first-time flag cleared in the record, before
            // any result is known.
            EXPECT_FALSE(UserDataManager::GameData().stage.GetStage(2).isFirst);
        }
    }
}

TEST_F(GameManagerTest, AWinRecordsStarsOnlyAboveTheStoredOnesAndGoldFromTheFinalScore) {
    struct Case {
        const char* name;
        int stored;
        int earned;
        int keptStars;
        // What the win adds to the star total, which is the improvement over the stored stars and
        // never negative: 1 stored and 3 earned adds 2, while 3 stored and 1 earned adds 0.
        int starsGained;
    };
    const Case cases[] = {
        {"first win", 0, 2, 2, 2},
        {"replay with fewer stars", 3, 1, 3, 0},
        {"replay with as many", 2, 2, 2, 0},
        {"replay with more", 1, 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        UserDataManager::GameData().stage.GetStage(2).starCount = static_cast<uint8_t>(c.stored);
        // A total that is not zero shows that the gain is added to it and does not replace it.
        inv().star = 10;
        inv().gold = 0;
        LoadLevel(2);
        rules().gameFieldData->passStar = static_cast<uint8_t>(c.earned);
        // 255 points are worth 25.5 gold, so the expected 25 tells truncation apart from rounding,
        // which would give 26.
        rules().gameFieldData->curScore = 255;
        manager().OnSuccess();
        const UStageData& entry = UserDataManager::GameData().stage.GetStage(2);
        EXPECT_TRUE(entry.isPass);
        EXPECT_EQ(entry.starCount, c.keptStars);
        EXPECT_EQ(inv().star, 10 + c.starsGained);
        EXPECT_EQ(inv().gold, 25) << "0.1 a point, truncated";
        EXPECT_FALSE(rules().isBeginCountDown);
        // The stored array counts from zero, so level 2 is element 1. The test asks for no flush
        // first, because the win has to write the record itself.
        EXPECT_EQ(Stored()["gameData"]["stage"]["stageDatas"][1]["starCount"], c.keptStars) << "written at once";
    }
}

TEST_F(GameManagerTest, BestStageMovesOnButNotPastTheRecordsLevels) {
    struct Case {
        int level;
        int best;
        int expected;
    };
    // Winning the best level moves it on by one (3 to 4, 4 to 5) and replaying level 2 leaves 4
    // alone. Level 5 is the last one in the record, so a win there stays at 5.
    const Case cases[] = {{3, 3, 4}, {2, 4, 4}, {5, 5, 5}, {4, 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", best " + std::to_string(c.best));
        SetUp();
        UserDataManager::GameData().stage.bestStage = c.best;
        LoadLevel(c.level);
        manager().OnSuccess();
        EXPECT_EQ(UserDataManager::BestStage(), c.expected);
    }
}

TEST_F(GameManagerTest, APlayerIsPutOnAPlanOnceOnTheFirstLevelStart) {
    // A negative value means that no plan has been drawn yet. Without this precondition the test
    // could pass on a plan that was there before the start.
    ASSERT_LT(inv().debugStage, 0);
    LoadLevel(1);
    const int plan = inv().debugStage;
    EXPECT_TRUE(plan == 0 || plan == 1);
    ASSERT_EQ(Tracked("debug_stageType").size(), 0u) << "a user property, not an event";
    int reports = 0;
    // User properties appear in the log as UserSet lines, so they are counted there. Plan 0 is
    // reported as A and plan 1 as B.
    for (const std::string& line : engine::LogCapture::Lines())
        if (line.find("UserSet:{\"debug_stageType\":\"" + std::string(plan == 1 ? "B" : "A") + "\"}") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Stored()["inventory"]["consumable"]["debugStage"], plan) << "kept in the record";

    // Both ways back into the setup are repeated, a new start and a plain InitOther(), and neither
    // may draw the plan again.
    manager().InitOther();
    manager().InitGameField(2, true);
    manager().InitOther();
    EXPECT_EQ(inv().debugStage, plan);
    reports = 0;
    // This search leaves out the letter, so a second report with the other plan would be counted
    // too. The log still holds the first report, hence 1 and not 0.
    for (const std::string& line : engine::LogCapture::Lines())
        if (line.find("debug_stageType") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(GameManagerTest, TheLevelResultCountsRevivals) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> play;
        bool win;
        // Expected revival number in the level_end event. It depends on the path and not just on
        // curFailCount: the first and third rows both raise the counter once by hand, but only the
        // one that passes through OnFail() reports 1.
        int revival;
    };
    const Case cases[] = {
        {"a failure, then giving up",
         [](GameManager& m) {
             ++m.curFailCount; // the rules' failure
             m.OnFail(FailType::None);
             m.GameOver();
         },
         false, 1},
        {"a failure, a revival and a win",
         [](GameManager& m) {
             ++m.curFailCount;
             m.OnSuccess();
         },
         true, 1},
        {"a declined last-piece warning",
         [](GameManager& m) {
             // OnFail() is left out on purpose, as that is what separates a declined warning from
             // a real failure.
             ++m.curFailCount;
             m.GameOver();
         },
         false, 0},
        {"a win straight away", [](GameManager& m) { m.OnSuccess(); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LoadLevel(3);
        c.play(manager());
        const auto results = Tracked("level_end");
        // One attempt gives one result, even where OnFail() is followed by GameOver().
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NE(results[0].find("\"is_win\":" + std::string(c.win ? "true" : "false")), std::string::npos) << results[0];
        EXPECT_NE(results[0].find("\"revival\":" + std::to_string(c.revival)), std::string::npos) << results[0];
        EXPECT_NE(results[0].find("\"level_index\":3"), std::string::npos);
    }
}

TEST_F(GameManagerTest, ARestartCountsFailuresAfresh) {
    LoadLevel(2);
    manager().curFailCount = 2;
    manager().InitGameField(2, true);
    EXPECT_EQ(manager().curFailCount, 0);
    // LoadLevel() and the restart take one energy each, so the fixture's 5 ends at 3.
    EXPECT_EQ(inv().energy, 3) << "each start is charged";
}

// The win sequence: when the result dialog opens and the pieces and the pause button come back.
TEST_F(GameManagerTest, TheWinSequenceKeepsItsTimesAndLevelOneSkipsTheWaits) {
    struct Case {
        int level;
        double resultAt; // seconds after the win is presented
    };
    // 1 + 1.8 + 0.3, then the clear of an empty board (0.2 s) + 0.3 and 0.8, except on level 1.
    const Case cases[] = {{1, 3.1}, {2, 4.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetUp();
        LoadLevel(c.level);
        // The exact dialog lists below only hold once the level's opening banner is off the
        // screen.
        Seconds(3); // the banner has gone
        ASSERT_TRUE(Showing().empty());
        GameFieldDataManager::gameProcess = GameProcess::Success;
        ui().OnValueChange();
        Frame();
        EXPECT_TRUE(BlockGroup::isLock.Get());
        EXPECT_FALSE(hud().btnPause->interactable());
        Seconds(1.0);
        EXPECT_TRUE(hud().successMask->activeSelf()) << "the mask after a second";
        // Stops two sixtieths of a second short of the due time and then steps across it, which
        // pins the dialog from both sides. On level 2 this first wait is 4.4 - 1.0 - 0.033, about
        // 3.367 seconds.
        Seconds(c.resultAt - 1.0 - 2.0 / 60);
        EXPECT_FALSE(IsShowing("PassBorderUI"));
        Seconds(2.0 / 60);
        EXPECT_TRUE(IsShowing("PassBorderUI"));
        EXPECT_FALSE(BlockGroup::isLock.Get());
        // The pieces are released together with the dialog, but the pause button follows about two
        // seconds later, between 1.9 and 2.1.
        Seconds(1.9);
        EXPECT_FALSE(hud().btnPause->interactable());
        Seconds(0.2);
        EXPECT_TRUE(hud().btnPause->interactable());
        // gameProcess is still Success here, so another change notice must not start the sequence
        // again. Five seconds is longer than the whole 4.4, enough for a repeat to reach its
        // dialog.
        ui().OnValueChange();
        Seconds(5);
        EXPECT_EQ(Showing(), std::vector<std::string>{"PassBorderUI"}) << "presented once";
    }
}

TEST_F(GameManagerTest, AFailureShowsItsTipThenTheRevivalOfferOrAfterADeclinedWarningTheResult) {
    for (bool declined : {false, true}) {
        SCOPED_TRACE(declined ? "declined warning" : "plain failure");
        SetUp();
        LoadLevel(2);
        Seconds(3);
        rules().gameFieldData->failType = FailType::NoStep;
        GameFieldDataManager::gameProcess = GameProcess::Fail;
        // Set for a player who has already declined the last-piece warning, who then gets the
        // result at once and no second offer.
        ui().isForceFail = declined;
        ui().OnValueChange();
        ASSERT_TRUE(hud().overTips->activeSelf());
        EXPECT_TRUE(hud().overTips->GetChild(2)->activeSelf()) << "the moves tip";
        // The two waits of 0.95 and 0.1 seconds bracket the one second for which the tip stands
        // alone.
        Seconds(0.95);
        EXPECT_TRUE(Showing().empty());
        Seconds(0.1);
        EXPECT_EQ(Showing(), std::vector<std::string>{declined ? "PassBorderUI" : "RevivalBorderUI"});
        // The flag is used up by this failure. If it stayed set, the next ordinary failure would
        // skip the revival offer.
        EXPECT_FALSE(ui().isForceFail);
    }
}

TEST_F(GameManagerTest, TheRotateLessonButtonReportsTheLessonStepOnceAndMovesItOn) {
    LoadLevel(1);
    Seconds(3);
    inv().tutorialStep = 3;
    // Drops what the level start has already sent, so that only the button's own events are
    // examined.
    TrackingManager::TakeSent();
    ui().OnCourseRotate();
    // The second press must neither report nor advance: the step ends at 4, not 5.
    ui().OnCourseRotate();
    std::vector<std::string> guides;
    for (const TrackingManager::Sent& sent : TrackingManager::TakeSent())
        if (sent.text.rfind(R"(["guide")", 0) == 0) guides.push_back(sent.text);
    EXPECT_EQ(guides, std::vector<std::string>{R"(["guide",{"guide_type":"guide","guide_step":3,"guide_finish":1}])"});
    EXPECT_EQ(inv().tutorialStep, 4);
}
