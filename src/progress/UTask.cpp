/*
 * Rebuilds the task list from the definitions and finds tasks by id; UpdateTasks replaces the
 * whole list, so pointers from GetTaskById do not outlive it.
 */
#include "progress/UTask.h"

#include "progress/TaskData.h"

void UTask::UpdateTasks(const std::vector<TaskData*>& taskDatas) {
    std::vector<UGameTask> fresh;
    fresh.reserve(taskDatas.size());
    for (const TaskData* d : taskDatas) fresh.push_back(UGameTask{d->id, 0, d->rewardId, false});
    uGameTasks = std::move(fresh);
}

UGameTask* UTask::GetTaskById(int id) {
    for (UGameTask& t : uGameTasks)
        if (t.taskId == id) return &t;
    return nullptr;
}
