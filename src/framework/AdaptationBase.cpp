/*
 * Ties a component to the screen's resize event for as long as it exists.
 */
#include "framework/AdaptationBase.h"

#include "framework/AdaptationManager.h"

void AdaptationBase::Create() {
    AdaptationManager* manager = AdaptationManager::Instance();
    manager->onScreenResize += engine::Delegate<void()>(this, &AdaptationBase::HearResize);
    OnScreenResize();
}

void AdaptationBase::Destroy() {
    // The delegate must match the one added in Create for the removal to find it.
    if (AdaptationManager* manager = AdaptationManager::Instance())
        manager->onScreenResize -= engine::Delegate<void()>(this, &AdaptationBase::HearResize);
}
