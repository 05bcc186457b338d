#pragma once
// The task table. Row i (from 0) has id i+1.
#include "progress/TaskData.h"

#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

#include <vector>

class TaskDataService : public TableSingleton<TaskDataService> {
public:
    std::vector<TaskData> taskConfig;

    // The tasks drawn every day, in table order.
    std::vector<TaskData*> GetNecessaryAppear();
    // The others, in table order.
    std::vector<TaskData*> GetRegularTask();
};
DATA_RECORD(TaskDataService, taskConfig)
