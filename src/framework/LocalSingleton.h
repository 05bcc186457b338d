#pragma once
// A component that publishes itself while its scene lasts: never made on demand, not kept across scene
// changes. Instance() is null until one has been created.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"

template <class T>
class LocalSingleton : public engine::Component {
public:
    static T* Instance() { return instance.Get().Get(); }
    static void SetInstance(T* value) { instance = engine::Ref<T>(value); }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}

    void Create() final {
        SetInstance(static_cast<T*>(this));
        OnAwake();
    }
    void First() final { OnStart(); }

private:
    inline static engine::AppStatic<engine::Ref<T>> instance;
};
