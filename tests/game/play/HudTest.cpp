/*
 * Checks what the player reads during a level: target counters, score and stars, time and move
 * limits, floating points, the opening banner and the pause state. Level data is edited first,
 * then Play() loads the level and waits until the banner has gone, because the banner counts as a
 * showing dialog. After that the tests feed values straight into the HUD and limit widgets and let
 * frames pass, since much of the display changes gradually. The layout rules for floating points
 * and for the end conversion are static functions, checked from plain tables without loading a
 * level.
 */
#include "game/play/LevelSceneFixture.h"

#include "board/BlockGroup.h"
#include "board/ObstacleType.h"
#include "board/Square.h"
#include "framework/GameTips.h"
#include "play/BeginBorderUI.h"
#include "play/TargetItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

class HudTest : public LevelSceneFixture {
protected:
    // The level's HUD once its banner has gone.
    void Play(int level) {
        LoadLevel(level);
        Seconds(3);
    }
    std::string Toast() { return GameTips::Instance()->ShowingText(); }
};

TEST_F(HudTest, OneTargetUsesTheSingleTemplateAndSeveralTheOther) {
    struct Case {
        const char* name;
        std::vector<TargetData> targets;
        const char* layout;
        std::vector<std::string> counts;
    };
    // A colour target shows its amount as given. Score amount 1 is shown as 2, and Ice amount 0 is
    // shown as 3, the number of iced squares on the board.
    const Case cases[] = {
        {"one colour", {{Target::pinkBlock, 12}}, "TargetItemSingle", {"12"}},
        {"two colours", {{Target::blueBlock, 10}, {Target::greenBlock, 7}}, "TargetItemMulti", {"10", "7"}},
        {"a score grade and the board's ice", {{Target::Score, 1}, {Target::Ice, 0}}, "TargetItemMulti", {"2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Level(2).targets = c.targets;
        // The ice lies on the board in every row, but it gets a counter only where Ice is among
        // the targets.
        for (int id : {3, 30, 60}) Level(2).data[static_cast<size_t>(id)].obstacle.type = ObstacleType::Ice1;
        Play(2);
        // Fatal, because the loop below indexes the items by the expected counts.
        ASSERT_EQ(hud().curTargetItems.size(), c.counts.size());
        for (size_t i = 0; i < c.counts.size(); ++i) {
            TargetItem* item = hud().curTargetItems[i].Get();
            EXPECT_EQ(item->gameObject().name(), std::string(c.layout) + "(Clone)");
            EXPECT_EQ(item->count->text(), c.counts[i]);
            EXPECT_EQ(item->target, c.targets[i].target);
        }
    }
}

TEST_F(HudTest, ACounterAtZeroShowsTheTickAndStaysComplete) {
    Level(2).targets = {{Target::orangeBlock, 2}};
    Play(2);
    TargetItem* item = hud().GetTargetItem(Target::orangeBlock);
    ASSERT_NE(item, nullptr);
    // The second argument is taken off the counter, not written to it: 2 becomes 1.
    hud().SetSingleTarget(Target::orangeBlock, 1);
    EXPECT_EQ(item->count->text(), "1");
    EXPECT_FALSE(item->IsComplete());
    hud().SetSingleTarget(Target::orangeBlock, 1);
    hud().SetSingleTarget(Target::orangeBlock, 1);
    // The third call goes past zero, 2 - 3 = -1, so completion has to hold below zero as well as
    // at it.
    EXPECT_EQ(item->curCount, -1);
    EXPECT_TRUE(item->IsComplete());
    EXPECT_FALSE(item->count->gameObject().activeSelf());
    EXPECT_TRUE(item->imgTick->activeSelf());
}

TEST_F(HudTest, TheScoreCountsUpAndLightsTheStarsItPasses) {
    Play(2);
    hud().SetScore(250);
    EXPECT_EQ(hud().txtScore->text(), "0");
    // A few frames only, to catch the number on its way up.
    Frames(5);
    const int midway = hud()._curScore;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 250);
    Seconds(1);
    EXPECT_EQ(hud().txtScore->text(), "250");
    // The bar is full at 300 points, so 250 fills about 0.833 of it, enough for two stars but not
    // for the third.
    EXPECT_NEAR(hud().scoreBar->fillAmount(), 250.0f / 300.0f, 1e-4);
    EXPECT_TRUE(hud().IsStarLit(0));
    EXPECT_TRUE(hud().IsStarLit(1));
    EXPECT_FALSE(hud().IsStarLit(2));
    hud().SetScore(200);
    Seconds(0.5);
    EXPECT_EQ(hud()._curScore, 250) << "never counts down";
}

TEST_F(HudTest, TheTimeTipShowsAtThirtyAndTwentyFiveSecondsOnce) {
    Level(2).limit = LIMIT::Time;
    Level(2).time = 60;
    Play(2);
    ASSERT_EQ(limit().curLimit, LIMIT::Time);
    std::vector<std::string> tips;
    // Walks through each second from 60 to 0. A toast left over from one step would be recorded
    // again at the next, so each step waits until it has gone.
    for (int s = 60; s >= 0; --s) {
        limit().SetTime(s);
        if (!Toast().empty()) tips.push_back(Toast());
        Seconds(2.6); // the toast has gone again
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"还剩30秒", "还剩25秒"}));
    EXPECT_EQ(limit().txtTime->text(), "00:00");
}

TEST_F(HudTest, TheMoveTipShowsAtTenAndFiveAndTheIconGreysAtZero) {
    Level(2).limit = LIMIT::Step;
    Level(2).step = 12;
    Play(2);
    EXPECT_EQ(limit().txtStepCount->text(), "12") << "shown from the start";
    EXPECT_TRUE(limit().txtStepCount->gameObject().activeInHierarchy());
    EXPECT_NEAR(limit().txtStepCount->transform().localScale().x, 1, 1e-4);
    std::vector<std::string> tips;
    // Starts at 11 because 12 is already on display from the level start.
    for (int s = 11; s >= 0; --s) {
        limit().SetStep(s);
        EXPECT_EQ(limit().txtStepCount->text(), std::to_string(s));
        EXPECT_EQ(limit().IsStepIconGrey(), s == 0) << s << " moves";
        if (!Toast().empty()) tips.push_back(Toast());
        Seconds(2.6);
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"还剩10步", "还剩5步"}));
}

TEST_F(HudTest, TheMoveScoreFloatsOverTheSquareItsLinesChoose) {
    struct Case {
        const char* name;
        std::vector<int> lineHits;
        std::vector<int> columns;
        // Empty when nothing was hit, in which case there is no place to show points.
        std::optional<int> square;
    };
    std::vector<int> column0, column7, row0, rows;
    for (int r = 0; r < 9; ++r) column0.push_back(r * 9);
    for (int r = 0; r < 9; ++r) column7.push_back(r * 9 + 7);
    for (int c = 0; c < 9; ++c) row0.push_back(c);
    // A full row takes its fifth square, 4, and the list of four takes its last. A column takes a
    // square beside its middle: 72 - 35 = 37 is row 4, column 1, right of column 0, while 7 + 35 =
    // 42 is row 4, column 6, left of column 7.
    const Case cases[] = {
        {"nothing hit", {}, {}, std::nullopt},
        {"one square", {40}, {}, 40},
        {"a row", row0, {}, 4},
        {"four squares", {1, 2, 3, 4}, {}, 4},
        {"a column away from the bottom corner", column0, column0, 72 - 35},
        {"a column reaching the bottom right", column7, column7, 7 + 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GamePlayingUIManager::CrushScoreSquare(c.lineHits, c.columns), c.square);
    }

    // On the board: a full column near the bottom shows its points above the column, once.
    Play(2);
    for (int id : column7) {
        // Marks the squares the way a column elimination leaves them, without clearing the board.
        field().SquareAt(id)->preNormalCrushCount = 1;
        field().SquareAt(id)->isColCrush = true;
    }
    field().GetBlockCrush().score = 20;
    hud().ShowCrushScore();
    // Fatal, because the next step takes the first child of the layer.
    ASSERT_EQ(hud().FloatingScoreCount(), 1);
    engine::GameObject* shown = hud().floatLayer->gameObject().GetChild(0);
    EXPECT_EQ(shown->GetComponent<engine::Text>()->text(), "+20");
    const engine::Vector2 at = shown->GetComponent<engine::RectTransform>()->anchoredPosition();
    // Square 42 is the table's answer for column 7, here converted from its world position to
    // canvas coordinates.
    const engine::Vector2 expected = hud().parentCanvas->WorldToCanvas(field().SquareAt(42)->transform().position());
    EXPECT_NEAR(at.x, expected.x, 0.5);
    EXPECT_NEAR(at.y, expected.y, 0.5);
    Seconds(2.5);
    EXPECT_EQ(hud().FloatingScoreCount(), 0) << "gone after its rise";
}

TEST_F(HudTest, TheEndConversionUsesOneParticleForFourSecondsOrAMoveAtMostTwentyFive) {
    struct Case {
        const char* name;
        LIMIT limit;
        int seconds;
        int steps;
        int particles;
    };
    // Time counts four seconds a particle, so 40 seconds give 10, and 3 seconds are raised to the
    // minimum of 1. Moves count one each, capped at 25. With nothing left there is still one
    // particle, which also keeps the division by the count valid.
    const Case cases[] = {
        {"100 moves", LIMIT::Step, 0, 100, 25},
        {"7 moves", LIMIT::Step, 0, 7, 7},
        {"3 seconds", LIMIT::Time, 3, 0, 1},
        {"40 seconds", LIMIT::Time, 40, 0, 10},
        {"nothing left", LIMIT::None, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StageLimitUI::Conversion got = StageLimitUI::ConversionFor(c.limit, c.seconds, c.steps);
        EXPECT_EQ(got.particles, c.particles);
        // For 25 particles the delay is 0.3 / 25 + 0.06 = 0.072 and the wait (0.072 + 0.05) * 25 +
        // 0.3 = 3.35 seconds. For one particle they are 0.36 and 0.71.
        EXPECT_NEAR(got.delay, 0.3 / c.particles + 0.06, 1e-9);
        EXPECT_NEAR(got.wait, (got.delay + 0.05) * c.particles + 0.3, 1e-9);
    }
}

TEST_F(HudTest, TheEndConversionTurnsTheMovesLeftIntoTheFinalScore) {
    Level(2).limit = LIMIT::Step;
    Level(2).step = 100;
    Play(2);
    limit().SetStep(100);
    // The display is to climb from the score before the conversion, 0, to the final score of 1000.
    rules().originScore = 0;
    rules().gameFieldData->curScore = 1000;
    float wait = 0;
    // Starts the effect and hands its length back through the argument, 3.35 seconds for 100
    // moves.
    hud().PlayEffectForSuccess(wait);
    EXPECT_NEAR(wait, (0.3 / 25 + 0.06 + 0.05) * 25 + 0.3, 1e-5);
    EXPECT_TRUE(limit().isStopSetTime);
    // One second is well inside the 3.35, so the score must be strictly between its two ends.
    Seconds(1.0);
    EXPECT_GT(hud()._curScore, 0);
    EXPECT_LT(hud()._curScore, 1000);
    Seconds(wait);
    EXPECT_EQ(hud().txtScore->text(), "1000");
    EXPECT_FALSE(limit().isStopSetTime);
}

TEST_F(HudTest, TheBannerShowsTheLevelAndItsTargetsThenStartsTheCountdown) {
    Level(3).targets = {{Target::blueBlock, 10}, {Target::pinkBlock, 4}};
    LoadLevel(3);
    auto* banner = dynamic_cast<BeginBorderUI*>(DialogManager::Instance()->PooledDialog("BeginBorderUI"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->stage->text(), "第3关");
    ASSERT_EQ(banner->_items.size(), 2u);
    EXPECT_EQ(banner->_items[1]->count->text(), "4");
    EXPECT_TRUE(DialogManager::IsShowing()) << "no piece moves under the banner";
    // Clears the countdown flag, so that finding it set at the end proves the closing banner
    // started it.
    rules().SetCountDown(false);
    Seconds(0.9);
    EXPECT_TRUE(banner->IsVisible());
    // Brings the time to 2.9 seconds, just under the 3 that Play() allows for the banner.
    Seconds(2);
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_FALSE(BlockGroup::isLock.Get());
    EXPECT_TRUE(rules().isBeginCountDown);
}

TEST_F(HudTest, PauseTogglesAndTheForcedResumeClearsIt) {
    Play(2);
    // False toggles the pause and true forces a resume. Only the forced call unlocks the pieces; a
    // toggled resume leaves them locked.
    hud().GamePause(false);
    EXPECT_TRUE(GameManager::isPause.Get());
    EXPECT_TRUE(hud().pauseMask->activeSelf());
    EXPECT_TRUE(BlockGroup::isLock.Get());
    hud().GamePause(false);
    EXPECT_FALSE(GameManager::isPause.Get());
    EXPECT_FALSE(hud().pauseMask->activeSelf());
    EXPECT_TRUE(BlockGroup::isLock.Get()) << "either way the pieces wait";
    // Pauses again, so that the forced resume below has a pause to clear.
    hud().GamePause(false);
    hud().GamePause(true);
    EXPECT_FALSE(GameManager::isPause.Get());
    EXPECT_FALSE(BlockGroup::isLock.Get());
    hud().OnGamePause();
    EXPECT_TRUE(IsShowing("PauseBorderUI"));
}

TEST_F(HudTest, AUselessTapIsExplainedOnlyDuringPlayWithNoDialogUp) {
    struct Case {
        const char* name;
        GameProcess process;
        bool dialog;
        bool explained;
    };
    const Case cases[] = {
        {"playing", GameProcess::Gameing, false, true},
        {"a dialog up", GameProcess::Gameing, true, false},
        {"the attempt is over", GameProcess::Fail, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Play(2);
        if (c.dialog) DialogManager::Instance()->ShowDialog("PauseBorderUI");
        // Set after the level has loaded, as the start brings its own process state with it.
        GameFieldDataManager::gameProcess = c.process;
        ui().ForbidClick({1, 2, 0});
        // An unexplained tap must leave no toast at all, so the expected text is empty there.
        EXPECT_EQ(Toast(), c.explained ? GameUIManager::kForbidTip : "");
        EXPECT_EQ(ui().saForbid->activeSelf(), c.explained);
    }
}
