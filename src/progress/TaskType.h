#pragma once
// The play events a daily task counts.
#include "framework/JsonData.h"

enum class TaskType {
    None = 0,
    CollectStar = 1,
    TotalScore = 2,
    CrushBlock = 3,
    CrushFlashBlock = 4,
    CrushBombBlock = 5,
    Eliminate_2 = 6,
    Eliminate_3 = 7,
    Eliminate_many = 8,
    AdShowCount = 9,
    UseKey = 10,
    UseRotate = 11,
    PassLevel = 12,
};
DATA_ENUM(TaskType, None, PassLevel)

// The name of the kind, as analytics reports it.
const char* TaskTypeName(TaskType type);
