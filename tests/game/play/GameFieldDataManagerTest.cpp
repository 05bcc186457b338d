/*
 * Drives the level rules by hand and checks score, targets, limits, failure causes, tasks and
 * dialogs. The main fixture puts the rules, managers and limit display on one scene object. A test
 * fills in the stage, calls Start, then feeds in eliminations, moves, tray checks or simulated
 * frames and reads the resulting attempt data. The phase, the put flag and the pause flag are
 * static, and task progress outlasts an attempt, so looped cases set flags again after Start and
 * compare progress with a baseline. The second fixture uses a real board for the last piece
 * warning.
 */
#include "fixtures/BoardFixture.h"
#include "game/progress/ProgressFixture.h"

#include "board/BlockGroup.h"
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "framework/DialogManager.h"
#include "play/LastOneWarnBorderUI.h"
#include "board/BlockCrush.h"
#include "board/StageData.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameUIManager.h"
#include "play/StageLimitUI.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Target kinds double as indices into targetList and curtargetList.
std::size_t At(Target t) { return static_cast<std::size_t>(t); }

// isCrush follows from the line counts, so Crush(0) stands for a put that eliminated nothing. A
// test of effects without lines has to set the flag itself.
BlockCrush Crush(int rows, int cols = 0, int boxes = 0) {
    BlockCrush c;
    c.row = rows;
    c.col = cols;
    c.bomb3x3 = boxes;
    c.isCrush = rows + cols + boxes > 0;
    return c;
}

// One row is cleared along with the collected amount, so the result counts as a real elimination
// and also scores a line.
BlockCrush Collect(Target t, int amount) {
    BlockCrush c = Crush(1);
    c[t] = amount;
    return c;
}

} // namespace

// The level scene's objects the rules talk to, over a record and tables of the test's own: a line is
// worth 20 points, a second left 5 and a move left 10.
class GameFieldDataManagerTest : public ProgressFixture {
protected:
    void SetUp() override {
        config.NormalScore = 20;
        config.timeFactor = 5;
        config.stepFactor = 10;
        ProgressFixture::SetUp();
        auto* scene = engine::GameObject::Create("Level");
        manager = scene->AddComponent<GameManager>();
        ui = scene->AddComponent<GameUIManager>();
        limitUi = scene->AddComponent<StageLimitUI>();
        rules = scene->AddComponent<GameFieldDataManager>();

        stage.scores = {100, 200, 300};
        // Default cells hold nothing that a board target counts, so a test that needs gems or ice
        // places them itself.
        stage.data.assign(StageData::kCellCount, SquareData{});

        // A task of every kind the rules count, far from done, so each report shows in its progress.
        for (TaskType type : {TaskType::CrushBlock, TaskType::Eliminate_2, TaskType::Eliminate_3,
                              TaskType::Eliminate_many, TaskType::TotalScore}) {
            TaskData t;
            // Reported() looks the task up by this same type + 100, so the two must change
            // together.
            t.id = static_cast<int>(type) + 100;
            t.taskType = type;
            t.taskAmount = 1000000;
            taskRows.push_back(t);
        }
        UserDataManager::GameData().task.uGameTasks.clear();
        // curTasks keeps pointers into taskRows, so this loop may start only once the vector is
        // full. A later push_back could reallocate it and leave those pointers dangling.
        for (TaskData& t : taskRows) {
            TaskManager::Instance()->curTasks.push_back(&t);
            UserDataManager::GameData().task.uGameTasks.push_back(UGameTask{t.id, 0, 0, false});
        }
    }

    // Begins an attempt. Init reads limits and targets from the stage, so those must be set first.
    // Calling it again within a test starts another attempt on the same stage object.
    void Start() {
        rules->Init(&stage);
        rules->SetCountDown(true);
    }
    void TimeLimit(int seconds) {
        stage.limit = LIMIT::Time;
        stage.time = seconds;
    }
    void StepLimit(int steps) {
        stage.limit = LIMIT::Step;
        stage.step = steps;
    }
    // Entries are appended, so loops that reuse the stage clear the list first. The amount is
    // narrowed to uint8_t: 255 is the largest that survives, and 256 would become 0.
    void AddTarget(::Target t, int amount) { stage.targets.push_back(TargetData{t, static_cast<uint8_t>(amount)}); }
    // Takes a copy, so the caller's object stays unchanged. The rules add the move's points to
    // crush.score, which is kept in lastMoveScore because the copy is gone on return.
    void Put(BlockCrush crush) {
        rules->CrushAndChangeData(&crush);
        lastMoveScore = crush.score;
    }

    // Valid only while an attempt's data exists: after GameOver the pointer is null and this must
    // not be called.
    GameFieldData& data() { return *rules->gameFieldData; }
    GameProcess process() { return GameFieldDataManager::gameProcess.Get(); }
    // Progress accumulates over all attempts in a test, so looped cases take a reading beforehand
    // and compare the difference.
    int Reported(TaskType type) {
        return UserDataManager::GameData().task.GetTaskById(static_cast<int>(type) + 100)->curCount;
    }
    // Returns the row that curTasks points to, so a change made here is seen by the task manager.
    // The type must be one of those added in SetUp, since the result of find_if is dereferenced
    // unchecked.
    TaskData& Row(TaskType type) {
        return *std::find_if(taskRows.begin(), taskRows.end(), [&](const TaskData& t) { return t.taskType == type; });
    }
    std::vector<std::string> Played() { return app->GetService<engine::AudioService>().TakePlayed(); }
    // Reading takes the played sounds away, so each call counts just the warnings since the
    // previous call to this or to Played().
    int Warnings() {
        const auto played = Played();
        return static_cast<int>(std::count(played.begin(), played.end(), "game_timeWarning"));
    }

    GameManager* manager = nullptr;
    GameUIManager* ui = nullptr;
    StageLimitUI* limitUi = nullptr;
    GameFieldDataManager* rules = nullptr;
    StageData stage;
    std::vector<TaskData> taskRows;
    int lastMoveScore = 0;
};

TEST_F(GameFieldDataManagerTest, ALevelWithNothingToCollectIsWonByTheFirstEvaluation) {
    for (bool scoreNamed : {false, true}) {
        SCOPED_TRACE(scoreNamed ? "Score 0 named" : "no targets");
        stage.targets.clear();
        // A required score of 0 is already met, so naming it must behave like an empty target
        // list.
        if (scoreNamed) AddTarget(::Target::Score, 0);
        Start();
        EXPECT_EQ(process(), GameProcess::Gameing) << "set-up alone decides nothing";
        // There is no move limit here; the call matters only because it makes the rules evaluate
        // the attempt.
        rules->ReduceStep(1);
        EXPECT_EQ(process(), GameProcess::Success);
    }
}

TEST_F(GameFieldDataManagerTest, CompletingTheLastTargetWithTheLastMoveWins) {
    StepLimit(1);
    AddTarget(::Target::blueBlock, 3);
    Start();
    Put(Collect(::Target::blueBlock, 3));
    // The put has already met the target, so using up the last move must not turn the win into a
    // failure.
    rules->ReduceStep(1);
    EXPECT_EQ(process(), GameProcess::Success);
    EXPECT_EQ(data().curStep, 0);
    EXPECT_EQ(data().failType, FailType::None);
    EXPECT_EQ(manager->curFailCount, 0);
    EXPECT_EQ(ui->onValueChangeCount, 0);
}

// Two causes can hold at once, and the one found first must stay. In the first case the last move
// sets NoStep, and the tray check that follows must neither replace it with NoVaildGroup nor
// report a second failure.
TEST_F(GameFieldDataManagerTest, TheCauseOfAFailureIsTheFirstThatHolds) {
    struct Case {
        const char* name;
        int steps; // 0: no step limit
        bool lastMoveTaken;
        FailType expected;
    };
    const Case cases[] = {
        {"last move, nothing fits either", 1, true, FailType::NoStep},
        {"moves left, nothing fits", 5, false, FailType::NoVaildGroup},
        {"no limit, nothing fits", 0, false, FailType::NoVaildGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the limit and targets of the previous case; without this the unlimited case would
        // inherit five moves.
        stage = StageData{};
        stage.scores = {100, 200, 300};
        AddTarget(::Target::blueBlock, 50);
        if (c.steps > 0) StepLimit(c.steps);
        Start();
        // These counters run on across the cases, so each case checks by how much they grew.
        const int failsBefore = manager->curFailCount;
        const int shownBefore = ui->onValueChangeCount;
        const int scoreReportsBefore = Reported(TaskType::TotalScore);
        Put(Crush(1));
        if (c.lastMoveTaken) rules->ReduceStep(1);
        rules->OnValueChange(false); // the tray check afterwards
        EXPECT_EQ(process(), GameProcess::Fail);
        EXPECT_EQ(data().failType, c.expected);
        EXPECT_EQ(data().isNoValid, c.expected == FailType::NoVaildGroup);
        EXPECT_EQ(manager->curFailCount, failsBefore + 1) << "one failure, reported once";
        EXPECT_EQ(ui->onValueChangeCount, shownBefore + 1);
        // The single line cleared is worth 20 points, and the failed attempt reports them to the
        // task exactly once.
        EXPECT_EQ(Reported(TaskType::TotalScore), scoreReportsBefore + 20);
    }
}

TEST_F(GameFieldDataManagerTest, MovesNeverGoBelowZeroAndANullEliminationIsIgnored) {
    StepLimit(2);
    AddTarget(::Target::blueBlock, 50);
    Start();
    EXPECT_EQ(limitUi->curStep, 2);
    rules->CrushAndChangeData(nullptr);
    EXPECT_EQ(data().curScore, 0);
    EXPECT_EQ(process(), GameProcess::Gameing);
    // Taking 5 from 2 stops at 0 instead of reaching -3, and still fails the attempt for lack of
    // moves.
    rules->ReduceStep(5);
    EXPECT_EQ(data().curStep, 0);
    EXPECT_EQ(limitUi->curStep, 0);
    EXPECT_EQ(data().failType, FailType::NoStep);
}

TEST_F(GameFieldDataManagerTest, TheCountdownRunsOnlyAfterAPutWhileNothingHoldsIt) {
    TimeLimit(20);
    AddTarget(::Target::blueBlock, 50);
    struct Hold {
        const char* name;
        bool put;
        bool countDownAllowed;
        bool paused;
        bool moves;
    };
    const Hold holds[] = {
        {"before the first put", false, true, false, false},
        {"with a dialog open", true, false, false, false},
        {"while paused", true, true, true, false},
        {"running", true, true, false, true},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.name);
        Start();
        EXPECT_EQ(limitUi->curTime, 20);
        EXPECT_EQ(GameFieldData::curTotalTime.Get(), 20);
        // Must come after Start, because Init clears the put flag.
        GameFieldDataManager::isBegin = h.put;
        rules->SetCountDown(h.countDownAllowed);
        GameManager::isPause = h.paused;
        // 90 frames are 1.5 s at 60 frames a second. The running case goes from 20 to 18.5 s, and
        // the display shows the whole seconds, 18.
        Frames(90);
        EXPECT_NEAR(rules->stageTime, 1.5, 1e-3) << "time in the attempt counts everything";
        EXPECT_NEAR(rules->RemainingSeconds(), h.moves ? 18.5 : 20.0, 1e-3);
        if (h.moves) {
            EXPECT_EQ(limitUi->curTime, 18);
        }
        // The pause flag is static and would otherwise carry over into later cases and tests.
        GameManager::isPause = false;
    }
}

TEST_F(GameFieldDataManagerTest, RunningOutOfTimeFailsAndTheWarningSoundsOncePerAttempt) {
    TimeLimit(12);
    AddTarget(::Target::blueBlock, 50);
    Start();
    GameFieldDataManager::isBegin = true;
    // Throws away sounds from the set-up so that the counts below start at zero.
    Played();
    Frames(100); // 10.33 s left
    EXPECT_EQ(Warnings(), 0);
    // 130 frames in all leave about 9.83 s, so the warning falls somewhere between 10.33 and 9.83
    // s.
    Frames(30);
    EXPECT_EQ(Warnings(), 1);
    // Eleven more seconds run past zero. The warning was already taken by the previous count, so 0
    // here means that it did not repeat.
    Frames(11 * 60);
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(process(), GameProcess::Fail);
    EXPECT_EQ(data().failType, FailType::NoTime);
    EXPECT_TRUE(data().isNoTime);
    EXPECT_FALSE(rules->isBeginCountDown);
    EXPECT_EQ(manager->curFailCount, 1);

    // More time: a countdown of its own that waits for the next put, and no second warning.
    GameFieldDataManager::gameProcess = GameProcess::Gameing;
    // The phase is put back by hand first, since the attempt had already failed. The new countdown
    // holds just the 8 added seconds, with nothing carried over from the first 12.
    rules->RestartCountDownAndAddSecond(8);
    GameFieldDataManager::isBegin = false;
    EXPECT_FALSE(data().isNoTime);
    EXPECT_EQ(GameFieldData::curTotalTime.Get(), 8);
    EXPECT_EQ(limitUi->curTime, 8);
    Frames(60);
    EXPECT_NEAR(rules->RemainingSeconds(), 8.0, 1e-3);
    GameFieldDataManager::isBegin = true;
    Frames(60);
    EXPECT_NEAR(rules->RemainingSeconds(), 7.0, 1e-3);
    // Seven seconds are left, so eight seconds of frames run out again and count as a second
    // failure.
    Frames(8 * 60);
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(data().failType, FailType::NoTime);
    EXPECT_EQ(manager->curFailCount, 2);
}

// A line is worth 20 points and each extra cube 2, so one line with four cubes gives 20 + 8 = 28.
// With the bonus owned, two to four lines add 9 times the square of the line count: three lines
// give 81 + 60 = 141. A single line gets no bonus.
TEST_F(GameFieldDataManagerTest, EliminationsScoreLinesEffectsAndOwnedBonuses) {
    struct Case {
        const char* name;
        bool manyBonus;
        int lines;
        int extraCubes;
        int expected;
    };
    const Case cases[] = {
        {"one line", true, 1, 0, 20},
        {"two lines with the bonus", true, 2, 0, 36 + 40},
        {"three lines with the bonus", true, 3, 0, 81 + 60},
        {"four lines with the bonus", true, 4, 0, 144 + 80},
        {"two lines without the bonus", false, 2, 0, 40},
        {"effects only", true, 0, 3, 6},
        {"a line and effects", false, 1, 4, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataManager::Inventory().consumable.isManyCrushBonus = c.manyBonus;
        stage.targets.clear();
        AddTarget(::Target::blueBlock, 50);
        Start();
        BlockCrush crush = Crush(c.lines);
        crush.extraCubeCount = c.extraCubes;
        // Needed for the effects only case, where Crush(0) leaves the flag false although cubes
        // were removed.
        crush.isCrush = true;
        crush.score = 5; // what the board already showed for the move
        rules->CrushAndChangeData(&crush);
        EXPECT_EQ(data().curScore, c.expected);
        // Points are added to the score already in the elimination, not written over it.
        EXPECT_EQ(crush.score, 5 + c.expected);
    }
}

// Each elimination in a row adds another 20 to the line's own 20, giving 20, 40, 60. The fourth
// put clears nothing, scores 0 and ends the run, so the fifth starts again at 20.
TEST_F(GameFieldDataManagerTest, ConsecutiveEliminationsEarnTheSeriesBonusUntilAPutEliminatesNothing) {
    UserDataManager::Inventory().consumable.isSeriesCrushBonus = true;
    AddTarget(::Target::blueBlock, 50);
    Start();
    std::vector<int> moveScores;
    for (bool crushes : {true, true, true, false, true, true}) {
        BlockCrush c = Crush(crushes ? 1 : 0);
        Put(c);
        moveScores.push_back(lastMoveScore);
    }
    EXPECT_EQ(moveScores, (std::vector<int>{20, 40, 60, 0, 20, 40}));
    EXPECT_EQ(data().seriesCrushCount, 2);
}

// The refill is tied to exactly two lines: three rows at once grant nothing even when the item is
// owned. A row and a column together count as two.
TEST_F(GameFieldDataManagerTest, TwoLinesWithHighSpeedFlushGrantThreeRefills) {
    for (bool owned : {false, true}) {
        UserDataManager::Inventory().consumable.isHighSpeedFlush = owned;
        stage.targets.clear();
        AddTarget(::Target::blueBlock, 50);
        Start();
        Put(Crush(3));
        EXPECT_EQ(data().flushCount, 0);
        Put(Crush(1, 1));
        EXPECT_EQ(data().flushCount, owned ? 3 : 0);
    }
}

TEST_F(GameFieldDataManagerTest, EliminationsReportTasksAndThePraiseOfTheMove) {
    AddTarget(::Target::blueBlock, 200);
    Start();

    // A row, a column and a box add up to three, so only the three-line task advances.
    BlockCrush three = Crush(1, 1, 1);
    three[::Target::blueBlock] = 2;
    three[::Target::greenBlock] = 3;
    three[::Target::pinkBlock] = 1;
    three[::Target::Gem] = 5; // not a coloured block
    Put(three);
    EXPECT_EQ(Reported(TaskType::Eliminate_3), 1);
    EXPECT_EQ(Reported(TaskType::Eliminate_2), 0);
    EXPECT_EQ(Reported(TaskType::Eliminate_many), 0);
    // 2 blue, 3 green and 1 pink make 6; the 5 gems are left out here, though they do count in
    // curtargetList.
    EXPECT_EQ(Reported(TaskType::CrushBlock), 6);
    EXPECT_EQ(data().manyEliminate, GameShowTipsType::Eliminate3);
    EXPECT_EQ(data().curtargetList[At(::Target::blueBlock)], 2);
    EXPECT_EQ(data().curtargetList[At(::Target::Gem)], 5);

    // Nothing eliminated: the task still hears of the put.
    Row(TaskType::CrushBlock).isFinish = -1;
    Put(Crush(0));
    // The -1 written above acts as a marker: its change to 0 shows that the task was evaluated
    // again, even though its count did not move.
    EXPECT_EQ(Row(TaskType::CrushBlock).isFinish, 0);
    EXPECT_EQ(static_cast<int>(data().manyEliminate), 0);
    EXPECT_EQ(data().seriesCrushCount, 0);

    Put(Crush(1, 1));
    Put(Crush(5, 4)); // praised as seven
    EXPECT_EQ(Reported(TaskType::Eliminate_2), 1);
    EXPECT_EQ(Reported(TaskType::Eliminate_many), 1);
    EXPECT_EQ(data().manyEliminate, GameShowTipsType::Eliminate7);
    // The nine-line move adds 7, so the cap applies to the running count as well as to the praise.
    EXPECT_EQ(data().crushCount, 3 + 2 + 7);
}

// Thresholds are 100, 200 and 300. The running score goes 99, 100, 250, 150, 400, so the drop to
// 150 falls below the second threshold yet keeps two stars.
TEST_F(GameFieldDataManagerTest, StarsFollowTheScoreAndAreNeverTakenBack) {
    AddTarget(::Target::blueBlock, 50);
    Start();
    const std::vector<std::pair<int, int>> steps{{99, 0}, {1, 1}, {150, 2}, {-100, 2}, {250, 3}};
    for (auto [add, stars] : steps) {
        rules->AddScore(add);
        EXPECT_EQ(data().passStar, stars) << "after adding " << add;
    }
    // The running score is 400 by now, while totalScore equals the highest star threshold.
    EXPECT_EQ(data().totalScore, 300);
}

// Doubling applies to the sum, not just to the points from lines: (40 + 135) * 2 = 350 for time
// and (40 + 60) * 2 = 200 for moves.
TEST_F(GameFieldDataManagerTest, AWinAddsTheLimitBonusThenTheDoubling) {
    struct Case {
        const char* name;
        LIMIT limit;
        bool doubled;
        int expected;
    };
    // 40 points from two lines; 30 s with 2.5 s played leave 27 whole seconds (135); 10 moves with 4 taken
    // leave 6 (60).
    const Case cases[] = {
        {"no limit", LIMIT::None, false, 40},      {"no limit, doubled", LIMIT::None, true, 80},
        {"time", LIMIT::Time, false, 40 + 135},    {"time, doubled", LIMIT::Time, true, 350},
        {"moves", LIMIT::Step, false, 40 + 60},    {"moves, doubled", LIMIT::Step, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.limit = c.limit;
        // Time and moves are both filled in for all cases; limit alone decides which leftover
        // earns a bonus.
        stage.time = 30;
        stage.step = 10;
        stage.targets.clear();
        AddTarget(::Target::blueBlock, 4);
        Start();
        GameFieldDataManager::isBegin = true;
        Frames(150);
        // The bonus clock re-derives the flag every frame, so it is set after the frames.
        UserDataManager::Instance()->isScorex2 = c.doubled;
        for (int i = 0; i < 3; ++i) rules->ReduceStep(1);
        const int reportedBefore = Reported(TaskType::TotalScore);
        BlockCrush win = Crush(2);
        win[::Target::blueBlock] = 4;
        // The fourth move is taken before the winning put, because the bonus is worked out at the
        // moment of the win. In the other order seven moves would still be left.
        rules->ReduceStep(1);
        Put(win);
        EXPECT_EQ(process(), GameProcess::Success);
        // originScore keeps the points from before the limit bonus and the doubling.
        EXPECT_EQ(rules->originScore, 40);
        EXPECT_EQ(data().curScore, c.expected);
        EXPECT_EQ(Reported(TaskType::TotalScore), reportedBefore + c.expected);
        EXPECT_FALSE(rules->isBeginCountDown);
        Frames(60);
        if (c.limit == LIMIT::Time) {
            EXPECT_NEAR(rules->RemainingSeconds(), 27.5, 1e-3) << "the clock stopped";
        }
    }
}

// For board kinds the amount in the level is ignored and matching cells are counted instead: Gem
// asks for 99 but requires 2. A cell counts once, whatever the second number of its bottom, and
// the Normal block does not count as Board. Colours and Score use the amount as given.
TEST_F(GameFieldDataManagerTest, BoardTargetsAreCountedFromTheStartingCells) {
    auto cell = [&](int id) -> SquareData& { return stage.data[static_cast<std::size_t>(id)]; };
    cell(0).collection.type = CollectionType::Gem;
    cell(1).collection.type = CollectionType::Gem;
    cell(1).obstacle.type = ObstacleType::Ice2; // counts for both kinds
    cell(2).collection.type = CollectionType::Star;
    cell(3).bottom = BottomData{BottomType::Clods, 1};
    cell(4).bottom = BottomData{BottomType::Clods2, 2};
    cell(5).obstacle.type = ObstacleType::Ice1;
    cell(6).block = BlockData{BlockType::Solid, 0};
    cell(7).block = BlockData{BlockType::Solid2, 0};
    cell(8).block = BlockData{BlockType::Normal, 0};

    struct Case {
        const char* name;
        std::vector<TargetData> targets;
        std::map<::Target, int> expected; // every kind not listed requires 0
    };
    const Case cases[] = {
        {"every board kind",
         {{::Target::Gem, 99}, {::Target::Ice, 1}, {::Target::Star, 0}, {::Target::Clods, 7}, {::Target::Board, 1}},
         {{::Target::Gem, 2}, {::Target::Ice, 2}, {::Target::Star, 1}, {::Target::Clods, 2}, {::Target::Board, 2}}},
        {"colours and score, the later entry wins",
         {{::Target::blueBlock, 3}, {::Target::Score, 5}, {::Target::blueBlock, 7}, {::Target::pinkBlock, 0}},
         {{::Target::blueBlock, 7}, {::Target::Score, 5}}},
        {"gems only", {{::Target::Gem, 1}}, {{::Target::Gem, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.targets = c.targets;
        // Targets are counted during Init, so the cells above must be in place before this. The
        // cells stay the same for all cases, which is why the gems only case shows that unnamed
        // kinds require 0.
        Start();
        std::vector<int> expected(GameFieldData::kTargetCount, 0);
        for (auto [t, n] : c.expected) expected[At(t)] = n;
        EXPECT_EQ(data().targetList, expected);
        EXPECT_EQ(data().curtargetList, std::vector<int>(GameFieldData::kTargetCount, 0));
        for (int k = 0; k < GameFieldData::kTargetCount; ++k) {
            // Being named is separate from the amount: pinkBlock is listed with 0 and is still a
            // target type, although it requires nothing.
            const bool named = std::any_of(c.targets.begin(), c.targets.end(),
                                           [k](const TargetData& t) { return static_cast<int>(t.target) == k; });
            EXPECT_EQ(rules->GetTargetType(k), named) << "kind " << k;
        }
    }
}

TEST_F(GameFieldDataManagerTest, ANewAttemptStartsFromFreshCounters) {
    StepLimit(5);
    AddTarget(::Target::blueBlock, 50);
    Start();
    Put(Collect(::Target::blueBlock, 3));
    rules->ReduceStep(2);
    rules->OnForceFail();
    EXPECT_EQ(process(), GameProcess::Fail);
    EXPECT_EQ(manager->curFailCount, 0) << "a forced failure does nothing else";

    // Init without GameOver in between must also replace the old attempt's counters and clear the
    // put flag.
    rules->Init(&stage);
    EXPECT_EQ(process(), GameProcess::Gameing);
    EXPECT_EQ(data().curScore, 0);
    EXPECT_EQ(data().curStep, 5);
    EXPECT_EQ(data().curtargetList[At(::Target::blueBlock)], 0);
    EXPECT_FALSE(GameFieldDataManager::isBegin.Get());
    rules->GameOver();
    EXPECT_EQ(rules->gameFieldData, nullptr);
    // With the attempt's data gone, a late move and further frames must simply do nothing. There
    // is no expectation here; the test passes if they do not crash.
    rules->ReduceStep(1);
    Frames(2);
}

// The warning needs the live tray and storage slot.
class LastPieceWarningTest : public BoardFixture {};

// When one piece remains, does not fit and could be parked in an empty unlocked slot, the first
// tray check shows the warning and play goes on. The next one fails the attempt. In the other
// cases the first check fails it at once.
TEST_F(LastPieceWarningTest, OfferedOnceWhenOnePieceIsLeftAndTheUnlockedSlotIsEmpty) {
    struct Case {
        const char* name;
        std::vector<int> pieces;
        bool unlocked;
        bool parkSecond; // the second piece goes to the storage slot
        bool warns;
    };
    const Case cases[] = {
        {"one piece, slot empty and unlocked", {1}, true, false, true},
        {"storage locked", {1}, false, false, false},
        {"two pieces left", {1, 1}, true, false, false},
        {"one piece left, the slot holds another", {1, 1}, true, true, false},
    };
    // A target far out of reach keeps the level from being won during the checks.
    stage.targets = {TargetData{Target::blueBlock, 50}};
    int shown = 0;
    // Kept as a named object because the same handler is needed again for removal. It captures
    // shown by reference, so it must not stay subscribed after the test body ends.
    const engine::Event<DialogBase*>::Handler countWarnings = [&shown](DialogBase* d) {
        if (dynamic_cast<LastOneWarnBorderUI*>(d)) ++shown;
    };
    DialogBase::onDialogShow->Add(countWarnings);
    // Removes the handler on the early return of a failed ASSERT too. Being declared last, it is
    // destroyed before the handler and the counter it depends on.
    struct Unsubscribe {
        const engine::Event<DialogBase*>::Handler& handler;
        ~Unsubscribe() { DialogBase::onDialogShow->Remove(handler); }
    } unsubscribe{countWarnings};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataManager::Inventory().consumable.isUnlockStorage = c.unlocked;
        // The second round shows that the warning is limited to once per attempt, not once per
        // session.
        for (int attempt = 0; attempt < 2; ++attempt) {
            StartLevelWithTray(c.pieces);
            if (c.parkSecond) {
                ASSERT_NE(field->storageItem.Get(), nullptr);
                BlockGroup* parked = Tray(1);
                ASSERT_NE(parked, nullptr);
                // The tray's reference is cleared before the slot takes the piece; otherwise it
                // would be in both places and the tray would still hold two.
                for (auto& g : field->_cubeGroups)
                    if (g.Get() == parked) g = engine::Ref<BlockGroup>();
                field->storageItem->blockGroup = engine::Ref<BlockGroup>(parked);
            }
            DialogManager::Instance()->HideAllDialog();
            const int shownBefore = shown;
            rules->OnValueChange(false);
            if (c.warns) {
                EXPECT_EQ(shown, shownBefore + 1) << "attempt " << attempt;
                EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
                // The same input as before now gives a different result, because the warning has
                // been used up for this attempt.
                rules->OnValueChange(false); // still nothing fits: the attempt fails this time
            }
            EXPECT_EQ(shown, shownBefore + (c.warns ? 1 : 0));
            EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Fail);
            EXPECT_EQ(rules->gameFieldData->failType, FailType::NoVaildGroup);
            // Empties the slot so that the parked piece does not carry over into the next attempt.
            if (c.parkSecond) field->storageItem->blockGroup = engine::Ref<BlockGroup>();
        }
    }
}
