/*
 * Splits the task table in two by isNecessaryAppear. The pointers lead to the rows in taskConfig
 * themselves, so writes through them change the table, and resizing taskConfig can leave them
 * dangling.
 */
#include "progress/TaskDataService.h"

std::vector<TaskData*> TaskDataService::GetNecessaryAppear() {
    std::vector<TaskData*> out;
    for (TaskData& t : taskConfig)
        if (t.isNecessaryAppear) out.push_back(&t);
    return out;
}

std::vector<TaskData*> TaskDataService::GetRegularTask() {
    std::vector<TaskData*> out;
    for (TaskData& t : taskConfig)
        if (!t.isNecessaryAppear) out.push_back(&t);
    return out;
}
