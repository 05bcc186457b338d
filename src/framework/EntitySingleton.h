#pragma once
// A manager built from the registry template named after its class (its whole object tree comes with
// it). Without such a template it is a bare default instance on no scene object; either way the first
// Instance() call decides for good.
#include "framework/DetachedComponents.h"
#include "framework/ResManager.h"

#include "engine/AppStatic.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"

#include <memory>

template <class T>
class EntitySingleton : public engine::Component {
public:
    static T* Instance() {
        if (!isInit.Get()) {
            isInit = true;
            if (!inst.Get()) {
                // The copy's creation hook has set inst already; storing the result again is harmless.
                const engine::World::ImmediateScope wakeNow(engine::Application::Current().world());
                T* made = ResManager::Instance().CreateEntity<T>(engine::QualifiedTypeName<T>(), nullptr);
                if (!made) made = DetachedComponents::Adopt(std::make_unique<T>());
                inst = engine::Ref<T>(made);
            }
        }
        return inst->Get();
    }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}

    void Create() final {
        inst = engine::Ref<T>(static_cast<T*>(this));
        engine::DontDestroyOnLoad(&gameObject());
        OnAwake();
    }
    void First() final { OnStart(); }

    inline static engine::AppStatic<engine::Ref<T>> inst;
    inline static engine::AppStatic<bool> isInit;
};
