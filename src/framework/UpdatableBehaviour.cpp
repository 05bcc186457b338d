/*
 * Registers OnUpdate when enabled and removes it when disabled; both build an equal Action, which
 * is how RemoveEvent finds it.
 */
#include "framework/UpdatableBehaviour.h"

void UpdatableBehaviour::Enable() {
    if (!_manager) _manager = UpdateManager::Instance();
    if (_manager) _manager->AddEvent(UpdateManager::Action(this, &UpdatableBehaviour::OnUpdate));
    OnUpdate();
}

void UpdatableBehaviour::Disable() {
    if (_manager) _manager->RemoveEvent(UpdateManager::Action(this, &UpdatableBehaviour::OnUpdate));
}
