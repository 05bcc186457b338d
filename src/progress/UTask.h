#pragma once
// The day's tasks as the player has them: progress and whether the reward was taken.
#include "framework/JsonData.h"

#include <vector>

class TaskData;

class UGameTask {
public:
    int taskId = 0;
    int curCount = 0;
    int rewardId = 0;
    bool isGet = false;
};
DATA_RECORD(UGameTask, taskId, curCount, rewardId, isGet)

class UTask {
public:
    std::vector<UGameTask> uGameTasks;

    // A fresh day: one task per definition, in the same order, nothing counted or claimed.
    void UpdateTasks(const std::vector<TaskData*>& taskDatas);
    UGameTask* GetTaskById(int id);
};
DATA_RECORD(UTask, uGameTasks)
