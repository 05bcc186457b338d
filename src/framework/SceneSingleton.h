#pragma once
// A manager that lives as a component on a scene object and is reached through T::Instance(). It is
// made on demand when no scene holds one, and survives scene changes from its creation on.
//
//     class SoundManager : public SceneSingleton<SoundManager> { ... };
//
// Order on demand: OnAwake (from the creation hook) then OnCreate, both before Instance() returns.
// One placed in a scene gets OnAwake and OnStart but never OnCreate. Init is the launcher's to call.
#include "engine/AppStatic.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        // Once an instance has existed we never look again, even if it has since been destroyed.
        if (inst.Get() || isCreated.Get()) return inst->Get();
        engine::World& world = engine::Application::Current().world();
        if (T* found = world.template FindObjectOfType<T>()) {
            inst = engine::Ref<T>(found);
            return found;
        }
        const engine::World::ImmediateScope wakeNow(world);
        auto* object = engine::GameObject::Create(engine::SimpleTypeName<T>());
        T* made = object->template AddComponent<T>();
        inst = engine::Ref<T>(made);
        static_cast<SceneSingleton*>(made)->OnCreate();
        return made;
    }

    virtual void Init() {}

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnCreate() {}

    void Create() final {
        // A second object of the same class simply takes over; both live on.
        inst = engine::Ref<T>(static_cast<T*>(this));
        isCreated = true;
        engine::DontDestroyOnLoad(&gameObject());
        OnAwake();
    }
    void First() final { OnStart(); }

    inline static engine::AppStatic<engine::Ref<T>> inst;
    inline static engine::AppStatic<bool> isCreated;
};
