#pragma once
// A row of the task table. `rewardId` and `isFinish` are filled in while the game runs.
#include "progress/TaskReward.h"
#include "progress/TaskType.h"

#include "framework/JsonData.h"

#include <string>
#include <vector>

class TaskData {
public:
    int id = 0;
    std::string taskName;
    TaskType taskType = TaskType::None;
    int taskAmount = 0;
    bool isNecessaryAppear = false;
    std::string taskDesc;
    std::vector<TaskReward> taskRewards;
    int rewardId = 0;
    int isFinish = 0;
};
DATA_RECORD(TaskData, id, taskName, taskType, taskAmount, isNecessaryAppear, taskDesc, taskRewards, rewardId,
            isFinish)
