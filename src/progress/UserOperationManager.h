#pragma once
// The player's touches and the back key. For now only what the launcher calls; the back key, the idle
// hints and the touch reports come with the settings work.
#include "framework/SceneSingleton.h"

namespace engine {
class Transform;
}

class UserOperationManager : public SceneSingleton<UserOperationManager> {
public:
    using SceneSingleton::Init;
    // The launcher passes no parent; nothing to set up.
    void Init(engine::Transform* parent) { (void)parent; }
};
