/*
 * Links a component to its owner and to the current application: name and transform come from the
 * owner, enable changes go to the world, and routines go to the scheduler.
 */
#include "engine/Component.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Set before the world is told, so hooks it runs already see the new state.
    enabled_ = value;
    auto& world = Application::Current().world();
    if (value) world.OnComponentEnabled(*this);
    else world.OnComponentDisabled(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts; a disabled component on an active object can still start
    // a routine.
    if (!owner_->activeInHierarchy()) {
        Log::Warn("routine not started: '{}' is inactive", owner_->name());
        return {};
    }
    return Application::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Application::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Application::Current().routines().StopAll(*this); }

} // namespace engine
