#pragma once
// Shortcuts for giving a copy back to the pool from anywhere.
#include "engine/Component.h"
#include "engine/GameObject.h"

class PoolMgrExternal {
public:
    static void Recycle(engine::GameObject* obj);
    // Recycles the component's object.
    static void Recycle(engine::Component* component);
};
