#pragma once
// One possible reward of a task; the amount is minutes for a timed bonus.
#include "progress/TaskRewardType.h"

#include "framework/JsonData.h"

#include <string>

class TaskReward {
public:
    int id = 0;
    TaskRewardType taskRewardType = TaskRewardType::None;
    int taskRewardAmount = 0;
    std::string rewardDesc;
};
DATA_RECORD(TaskReward, id, taskRewardType, taskRewardAmount, rewardDesc)
