#pragma once
// What a task reward grants; four of them are minutes of a timed bonus.
#include "framework/JsonData.h"

enum class TaskRewardType {
    None = 0,
    InfinityEnergy = 1,
    InfinityRotate = 2,
    InfinityKey = 3,
    Energy = 4,
    RotateItem = 5,
    Key = 6,
    ScoreX2 = 7,
    Gold = 8,
};
DATA_ENUM(TaskRewardType, None, Gold)
