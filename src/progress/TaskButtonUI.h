#pragma once
// The menu's task button with its reward badge. For now only what task counting calls.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class TaskButtonUI : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<TaskButtonUI>> inst;

    // Refreshes the badge and the task lesson's pointer.
    void Inits() {}
    // Shows the reward badge when a finished task waits to be claimed.
    void RefreshStatus() {}
};
