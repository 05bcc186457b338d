#pragma once
// The day's tasks: drawn from the task table each day, restored from the player record on start, and
// counted from play events. Progress is saved after every count, so a crash loses nothing counted.
#include "progress/TaskData.h"
#include "progress/TaskType.h"

#include "framework/SceneSingleton.h"

#include <vector>

class TaskManager : public SceneSingleton<TaskManager> {
public:
    // Rows of the task table, in drawing order; their run-time fields are shared with every reader.
    std::vector<TaskData*> curTasks;
    int taskCount = 5;
    // Rewards claimed since the application started, beginning with the claims already stored today.
    int taskFinishCount = 0;
    // The chosen reward of each task, in the order of `curTasks`.
    std::vector<TaskReward*> curRewards;

    // Restores the day's tasks from the record, or draws new ones when it has none.
    void Init() override;
    // Draws the tasks of a new day and saves them.
    void RefreshTask();
    void ReachTarget(TaskType taskType, int num);
    bool IsTaskFinish() const;

private:
    bool Restore();
    void Append(TaskData* task);
};
