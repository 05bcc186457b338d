#pragma once
// Calls its registered actions once per second instead of every frame: on its first frame, then each
// time a further second of game time has passed. Actions run in the order they were added.
#include "framework/SceneSingleton.h"

#include "engine/Delegate.h"

#include <vector>

class UpdateManager : public SceneSingleton<UpdateManager> {
public:
    using Action = engine::Delegate<void()>;

    void AddEvent(Action action);
    // Removes the most recently added action equal to `action`; nothing when there is none.
    void RemoveEvent(const Action& action);

protected:
    void Tick() override;

private:
    std::vector<Action> _updateEvent{Action([] {})};
    float _timer = 1;
};
