#pragma once
// A component updated once per second by the UpdateManager while it is enabled, and once at once when it
// is enabled. Subclasses overriding Enable or Disable call these first.
#include "framework/UpdateManager.h"

#include "engine/Component.h"
#include "engine/Ref.h"

class UpdatableBehaviour : public engine::Component {
public:
    virtual void OnUpdate() = 0;

protected:
    void Enable() override;
    void Disable() override;

private:
    engine::Ref<UpdateManager> _manager;
};
