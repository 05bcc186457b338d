/*
 * Both overloads forward to the scene's `PoolManager`; without one, or given null, they do
 * nothing.
 */
#include "framework/PoolMgrExternal.h"

#include "framework/PoolManager.h"

void PoolMgrExternal::Recycle(engine::GameObject* obj) {
    if (PoolManager* pool = PoolManager::Instance()) pool->Recycle(obj);
}

void PoolMgrExternal::Recycle(engine::Component* component) {
    Recycle(component ? &component->gameObject() : nullptr);
}
