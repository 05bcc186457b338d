#pragma once
// A behaviour attached to a GameObject. The world calls its hooks in the documented frame order:
// Create (once, when its object is first active), Enable / Disable (each time it turns on or off),
// First (once, before its first Tick), Tick, LateTick, Destroy (once, only if it was ever created),
// Pause(bool) and Quit.
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return enableDelivered_; }

    template <class T>
    T* GetComponent() const;

    // Runs `routine` up to its first wait now; later steps resume in the frame loop. Does nothing (and
    // logs) when the object is inactive, since an inactive object's routines could never run.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Create() {}
    virtual void Enable() {}
    virtual void First() {}
    virtual void Tick() {}
    virtual void LateTick() {}
    virtual void Disable() {}
    virtual void Destroy() {}
    virtual void Pause(bool paused) { (void)paused; }
    virtual void Quit() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;          // Create has run
    bool enableDelivered_ = false; // between Enable and Disable
    bool started_ = false;         // First has run
    bool ticks_ = true;            // part of the per-frame Tick/LateTick pass
    size_t liveIndex_ = static_cast<size_t>(-1);
};

} // namespace engine
