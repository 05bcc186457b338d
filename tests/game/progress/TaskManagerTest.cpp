/*
 * Checks how a day's tasks are drawn, saved, restored and counted, and that the shipped table can
 * feed those rules. The fixture places a table of ten tasks into the game, Init restores the
 * stored day or draws a new one, and ReachTarget adds progress. The same task is seen in two
 * places: the table row carries the chosen reward and the finished flag, while the player's record
 * carries the count and the claim. The tests compare both, along with the saved JSON. Restart
 * replaces the table, so pointers into it must not be kept across that call.
 */
#include "ProgressFixture.h"

#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TaskData Task(int id, TaskType type, int amount, bool necessary, int rewards = 2) {
    TaskData t;
    t.id = id;
    t.taskName = "任务" + std::to_string(id);
    t.taskType = type;
    t.taskAmount = amount;
    t.isNecessaryAppear = necessary;
    // Reward ids run from 1, so reward `id` sits at index `id - 1`, and the amounts are 100, 200
    // and so on.
    for (int r = 1; r <= rewards; ++r)
        t.taskRewards.push_back(TaskReward{r, TaskRewardType::Gold, 100 * r, "金币"});
    return t;
}

// Two always-present tasks (ids 1 and 4) among eight others.
TaskDataService TenTasks() {
    TaskDataService s;
    // Ids have to equal position plus one, because the tests look rows up as `taskConfig[id - 1]`.
    // Task 4 gets three rewards where the others have two, so the range of valid reward ids
    // differs between tasks.
    s.taskConfig = {Task(1, TaskType::PassLevel, 3, true),     Task(2, TaskType::TotalScore, 3000, false),
                    Task(3, TaskType::CrushBlock, 50, false),  Task(4, TaskType::TotalScore, 3000, true, 3),
                    Task(5, TaskType::UseKey, 2, false),       Task(6, TaskType::UseRotate, 2, false),
                    Task(7, TaskType::Eliminate_2, 5, false),  Task(8, TaskType::Eliminate_3, 5, false),
                    Task(9, TaskType::Eliminate_many, 2, false), Task(10, TaskType::CollectStar, 4, false)};
    return s;
}

std::vector<int> Ids(const std::vector<TaskData*>& tasks) {
    std::vector<int> ids;
    for (const TaskData* t : tasks) ids.push_back(t->id);
    return ids;
}

} // namespace

class TaskManagerTest : public ProgressFixture {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which copies it into the registry; left empty, the
        // shipped table would be used.
        tasks = TenTasks();
        ProgressFixture::SetUp();
    }
    // Looked up on each call instead of being kept, since Restart starts a new app.
    TaskManager& tm() { return *TaskManager::Instance(); }
    // The live record in memory; Stored() reads what has reached the save store.
    std::vector<UGameTask>& stored() { return UserDataManager::GameData().task.uGameTasks; }
};

TEST_F(TaskManagerTest, EachDayDrawsTheAlwaysPresentTasksFirstAndThreeOthers) {
    tm().Init();
    std::map<int, int> drawn;
    for (int day = 0; day < 60; ++day) {
        // Draws again at once without moving the clock, so sixty turns stand for sixty days.
        tm().RefreshTask();
        const std::vector<int> ids = Ids(tm().curTasks);
        ASSERT_EQ(ids.size(), 5u);
        EXPECT_EQ(ids[0], 1);
        EXPECT_EQ(ids[1], 4);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 5u) << "no task twice";
        for (size_t i = 2; i < ids.size(); ++i) {
            // The first two places are the tasks marked as necessary, so a marked one further back
            // would be a wrong draw.
            EXPECT_FALSE(TaskDataService::Instance().taskConfig[size_t(ids[i] - 1)].isNecessaryAppear);
            ++drawn[ids[i]];
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            const TaskData* t = tm().curTasks[i];
            // The bounds are asserted first, as the next check uses the id as an index.
            ASSERT_GE(t->rewardId, 1);
            ASSERT_LE(t->rewardId, static_cast<int>(t->taskRewards.size()));
            EXPECT_EQ(tm().curRewards[i], &t->taskRewards[size_t(t->rewardId - 1)]);
            EXPECT_EQ(t->isFinish, 0);
        }
        // The record holds the day, not yet counted or claimed, and is saved.
        ASSERT_EQ(stored().size(), 5u);
        // Read without a flush, so the draw itself has to have saved the day.
        const auto saved = Stored()["gameData"]["task"]["uGameTasks"];
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(stored()[i].taskId, ids[i]);
            EXPECT_EQ(stored()[i].rewardId, tm().curTasks[i]->rewardId);
            EXPECT_EQ(saved[i]["taskId"], ids[i]);
        }
    }
    // Three of eight are drawn each time. With equal chances, one given task is missed sixty times
    // in a row with odds of (5/8)^60, far below one in a billion.
    EXPECT_EQ(drawn.size(), 8u) << "every other task turns up sooner or later";
}

TEST_F(TaskManagerTest, WithFiveOrMoreAlwaysPresentTasksNoOthersAreDrawn) {
    TaskDataService s;
    // Six of the seven are marked, all but id 3. All six are kept in table order, so a day can
    // hold more than five tasks.
    for (int id = 1; id <= 7; ++id) s.taskConfig.push_back(Task(id, TaskType::PassLevel, 1, id != 3));
    tasks = s;
    // SetUp has already installed the ten-task table; only a restart puts the new one in place.
    Restart(Start());
    tm().Init();
    EXPECT_EQ(Ids(tm().curTasks), (std::vector<int>{1, 2, 4, 5, 6, 7}));
}

TEST_F(TaskManagerTest, ARestartOnTheSameDayRestoresTasksRewardsAndProgress) {
    tm().Init();
    tm().ReachTarget(TaskType::TotalScore, 5000);
    stored()[0].isGet = true; // as a claim would have left it
    // The claim was written straight into the record, past the manager, so it needs its own save.
    udm().FlushData();
    const std::vector<int> ids = Ids(tm().curTasks);
    std::vector<int> rewards;
    // Copies the ids, because the pointers lead into the table that Restart replaces.
    for (const TaskData* t : tm().curTasks) rewards.push_back(t->rewardId);

    Restart(Start());
    tm().Init();
    EXPECT_EQ(Ids(tm().curTasks), ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(tm().curTasks[i]->rewardId, rewards[i]);
        EXPECT_EQ(tm().curRewards[i], &tm().curTasks[i]->taskRewards[size_t(rewards[i] - 1)]);
        // The restarted table is a fresh copy with no progress, so the finished flag has to be
        // worked out again from the stored count: 5000 against 3000.
        EXPECT_EQ(tm().curTasks[i]->isFinish, tm().curTasks[i]->taskType == TaskType::TotalScore ? 1 : 0) << ids[i];
    }
    EXPECT_EQ(tm().taskFinishCount, 1);
    EXPECT_TRUE(tm().IsTaskFinish());
}

TEST_F(TaskManagerTest, ADayThatNoLongerFitsTheTableIsDrawnAnew) {
    // Task 42 is not in the table, so the stored day is given up and five new tasks are drawn.
    stored() = {UGameTask{1, 0, 1, false}, UGameTask{42, 0, 1, false}};
    tm().Init();
    EXPECT_EQ(tm().curTasks.size(), 5u);
    EXPECT_EQ(stored().size(), 5u);

    // Task 1 has two rewards, so reward id 9 would point past the end of its list.
    stored() = {UGameTask{1, 0, 9, false}};
    tm().Init();
    EXPECT_EQ(tm().curTasks.size(), 5u) << "a reward the task does not have";
}

TEST_F(TaskManagerTest, CountingAddsUntilTheAmountIsReachedAndSavesEveryTime) {
    tm().Init();
    // The result of the lookup is dereferenced, so only ids of the current day may be passed; 1
    // and 4 are marked as necessary and thus in each draw.
    auto progress = [](int id) { return UserDataManager::GameData().task.GetTaskById(id)->curCount; };
    auto row = [](int id) { return &TaskDataService::Instance().taskConfig[size_t(id - 1)]; };

    tm().ReachTarget(TaskType::PassLevel, 1);
    tm().ReachTarget(TaskType::PassLevel, 1);
    EXPECT_EQ(progress(1), 2);
    EXPECT_EQ(row(1)->isFinish, 0);
    EXPECT_EQ(Stored()["gameData"]["task"]["uGameTasks"][0]["curCount"], 2) << "saved after each count";
    EXPECT_FALSE(tm().IsTaskFinish());

    // One call may overshoot: 5000 is kept as it is, not cut to the amount of 3000.
    tm().ReachTarget(TaskType::TotalScore, 5000);
    EXPECT_EQ(progress(4), 5000) << "the count may pass the amount";
    EXPECT_EQ(row(4)->isFinish, 1);
    EXPECT_TRUE(tm().IsTaskFinish());

    // The count stays at 5000 instead of going to 5700, because the task is already finished.
    tm().ReachTarget(TaskType::TotalScore, 700);
    EXPECT_EQ(progress(4), 5000) << "a finished task adds nothing";
    EXPECT_EQ(row(4)->isFinish, 1);

    // A kind no current task counts changes nothing but is still saved.
    const auto before = stored().size();
    // None of the ten rows has this kind, so the check holds whichever tasks were drawn.
    tm().ReachTarget(TaskType::AdShowCount, 1);
    EXPECT_EQ(stored().size(), before);
}

TEST_F(TaskManagerTest, TheShippedTaskTableIsCompleteAndFitsTheRules) {
    // Built in a lambda so that the table can be const. The load is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    const TaskDataService shipped = [] {
        TaskDataService s;
        EXPECT_TRUE(JsonData::ReadFile(std::filesystem::path(NINEFOLD_DATA_DIR) / "tables/TaskDataService.json", s));
        return s;
    }();
    ASSERT_GE(shipped.taskConfig.size(), 12u);
    std::set<TaskType> kinds;
    int necessary = 0;
    for (size_t i = 0; i < shipped.taskConfig.size(); ++i) {
        const TaskData& t = shipped.taskConfig[i];
        SCOPED_TRACE(t.taskName);
        // Lookups by `id - 1` rely on this order; a row inserted in the middle without renumbering
        // would give the wrong task.
        EXPECT_EQ(t.id, static_cast<int>(i) + 1) << "row positions match ids";
        EXPECT_GT(t.taskAmount, 0);
        EXPECT_GE(t.taskRewards.size(), 1u);
        EXPECT_LE(t.taskRewards.size(), 3u);
        EXPECT_FALSE(t.taskName.empty());
        EXPECT_FALSE(t.taskDesc.empty());
        for (const TaskReward& r : t.taskRewards) {
            EXPECT_NE(r.taskRewardType, TaskRewardType::None);
            EXPECT_GT(r.taskRewardAmount, 0);
            EXPECT_FALSE(r.rewardDesc.empty());
        }
        kinds.insert(t.taskType);
        necessary += t.isNecessaryAppear ? 1 : 0;
    }
    EXPECT_EQ(necessary, 2);
    // Each of these kinds needs at least one row, and the set gathered above holds the kinds
    // present.
    for (TaskType counted : {TaskType::CollectStar, TaskType::TotalScore, TaskType::CrushBlock,
                             TaskType::CrushFlashBlock, TaskType::CrushBombBlock, TaskType::Eliminate_2,
                             TaskType::Eliminate_3, TaskType::Eliminate_many, TaskType::UseKey, TaskType::UseRotate,
                             TaskType::PassLevel})
        EXPECT_TRUE(kinds.count(counted)) << TaskTypeName(counted);
    // With two necessary tasks a day takes 5 - 2 = 3 others, so at least three unmarked rows must
    // exist.
    EXPECT_GE(static_cast<int>(shipped.taskConfig.size()) - necessary, 5 - necessary) << "enough others to fill a day";
}
