#include "framework/UpdateManager.h"

#include "engine/Time.h"

#include <algorithm>

void UpdateManager::AddEvent(Action action) { _updateEvent.push_back(std::move(action)); }

void UpdateManager::RemoveEvent(const Action& action) {
    auto it = std::find(_updateEvent.rbegin(), _updateEvent.rend(), action);
    if (it != _updateEvent.rend()) _updateEvent.erase(std::next(it).base());
}

void UpdateManager::Tick() {
    const float step = static_cast<float>(engine::Time::deltaTime());
    _timer = 1 - _timer <= step ? 1.0f : _timer + step;
    if (_timer < 1) return;
    // Actions may add or remove actions; this round runs the ones present when it began.
    const std::vector<Action> round = _updateEvent;
    for (const Action& action : round) action();
    _timer = 0;
}
