/*
 * Keeps the day's tasks as pointers into the task table, paired with the stored progress in the
 * player record. Init rebuilds the lists from the record or, failing that, has RefreshTask draw
 * and store a new set. ReachTarget then raises the stored counts and derives isFinish from them.
 * Both lists grow only through Append, which keeps their positions matched.
 */
#include "progress/TaskManager.h"

#include "progress/TaskButtonUI.h"
#include "progress/TaskDataService.h"
#include "progress/UserDataManager.h"

#include "play/GameFieldDataManager.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cstddef>

namespace {

// Reward ids count from 1 and the range leaves out its upper end: three rewards give Range(1, 4),
// so 1, 2 or 3.
int DrawRewardId(const TaskData& task) { return engine::Random::Range(1, static_cast<int>(task.taskRewards.size()) + 1); }

} // namespace

// Needs task->rewardId to be set first, since the reward is looked up from it.
void TaskManager::Append(TaskData* task) {
    curTasks.push_back(task);
    const auto index = static_cast<size_t>(task->rewardId - 1);
    // A rewardId of 0 wraps to a huge index and fails the bound check. The null entry pushed then
    // keeps curRewards as long as curTasks.
    curRewards.push_back(index < task->taskRewards.size() ? &task->taskRewards[index] : nullptr);
}

void TaskManager::Init() {
    if (!Restore()) RefreshTask();
    // Counted after the restore or draw, so it reflects the record as that step left it.
    taskFinishCount = static_cast<int>(std::count_if(UserDataManager::GameData().task.uGameTasks.begin(),
                                                     UserDataManager::GameData().task.uGameTasks.end(),
                                                     [](const UGameTask& t) { return t.isGet; }));
}

// Checks every stored task before touching the lists, so returning false leaves them as they were.
bool TaskManager::Restore() {
    const std::vector<UGameTask>& stored = UserDataManager::GameData().task.uGameTasks;
    if (stored.empty()) return false;
    std::vector<TaskData>& table = TaskDataService::Instance().taskConfig;
    // A stored day that no longer fits the table (a build that dropped tasks or rewards) cannot be shown;
    // it is drawn anew rather than read past the table's end.
    for (const UGameTask& s : stored) {
        const auto row = static_cast<size_t>(s.taskId - 1);
        if (s.taskId < 1 || row >= table.size() || s.rewardId < 1 ||
            static_cast<size_t>(s.rewardId) > table[row].taskRewards.size()) {
            engine::Log::Warn("stored task {} (reward {}) does not match the task table; drawing the day anew",
                              s.taskId, s.rewardId);
            return false;
        }
    }
    curTasks.clear();
    curRewards.clear();
    for (const UGameTask& s : stored) {
        TaskData* task = &table[static_cast<size_t>(s.taskId - 1)];
        task->rewardId = s.rewardId;
        // The run-time fields live in the table row, so they are rebuilt from the stored count
        // here.
        task->isFinish = s.curCount >= task->taskAmount ? 1 : 0;
        Append(task);
    }
    return true;
}

void TaskManager::RefreshTask() {
    curTasks.clear();
    curRewards.clear();
    TaskDataService& table = TaskDataService::Instance();
    const std::vector<TaskData*> necessary = table.GetNecessaryAppear();
    for (TaskData* task : necessary) {
        task->rewardId = DrawRewardId(*task);
        Append(task);
    }
    std::vector<TaskData*> remaining = table.GetRegularTask();
    std::vector<TaskData*> shuffled;
    // Picks without replacement until none are left, so no regular task can appear twice in the
    // day.
    while (!remaining.empty()) {
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())));
        shuffled.push_back(remaining[pick]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // With taskCount 5 and two necessary tasks, three regular ones are added. Five or more
    // necessary tasks leave nothing to add, and none of them is cut.
    const int wanted = taskCount - static_cast<int>(necessary.size());
    for (int i = 0; i < wanted && i < static_cast<int>(shuffled.size()); ++i) {
        TaskData* task = shuffled[static_cast<size_t>(i)];
        task->rewardId = DrawRewardId(*task);
        Append(task);
    }
    for (TaskData* task : curTasks) task->isFinish = 0;
    // The record is updated only when curTasks is complete, then flushed.
    UserDataManager::GameData().task.UpdateTasks(curTasks);
    UserDataManager::Instance()->FlushData();
}

void TaskManager::ReachTarget(TaskType taskType, int num) {
    UTask& stored = UserDataManager::GameData().task;
    for (TaskData* task : curTasks) {
        if (task->taskType != taskType) continue;
        UGameTask* progress = stored.GetTaskById(task->id);
        if (!progress) continue;
        // Counting stops once the goal is met, but the last step may overshoot: 8 of 10 plus 5
        // stores 13, and later calls leave it there.
        if (progress->curCount < task->taskAmount) progress->curCount += num;
        task->isFinish = progress->curCount >= task->taskAmount ? 1 : 0;
    }
    UserDataManager::Instance()->FlushData();
    // The button is refreshed only outside a level, and only if one is registered.
    if (GameFieldDataManager::gameProcess.Get() == GameProcess::OutOfGame) {
        if (TaskButtonUI* button = TaskButtonUI::inst->Get()) button->Inits();
    }
}

bool TaskManager::IsTaskFinish() const {
    // One finished task is enough; whether its reward was claimed is not looked at.
    return std::any_of(curTasks.begin(), curTasks.end(), [](const TaskData* t) { return t->isFinish == 1; });
}
