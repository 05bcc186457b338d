#pragma once
// A component holding one persisted record of type D in the save store, under D's class name. The record
// is loaded (or taken from Default()) when the holder is created, and written back whenever the
// application goes to the background or quits; phones rarely quit cleanly, so the pause matters most.
// A stored field that cannot be read keeps its value from Default() (logged); the others are read.
//
//     struct UOptions { bool music = true; };                // with to_json / from_json
//     class OptionsHolder : public DataSingleton<OptionsHolder, UOptions> {
//     protected:
//         UOptions Default() override { return {}; }
//     };
#include "framework/DataError.h"
#include "framework/DataRoot.h"
#include "framework/JsonData.h"

#include "engine/AppStatic.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SaveStore.h"
#include "engine/TypeName.h"

#include <nlohmann/json.hpp>

#include <string>

template <class T, class D>
class DataSingleton : public engine::Component {
public:
    D data{};

    // Makes a holder when there is none; a holder placed in a scene is not looked for.
    static T* Instance() {
        if (!inst.Get()) {
            const engine::World::ImmediateScope wakeNow(engine::Application::Current().world());
            auto* object = engine::GameObject::Create(engine::SimpleTypeName<T>());
            inst = engine::Ref<T>(object->template AddComponent<T>());
        }
        return inst->Get();
    }

    // The store key: the record type's simple class name.
    static const std::string& Key() { return engine::SimpleTypeName<D>(); }

    // Written with the frame's other saves (at once when the application pauses or quits).
    void Save() {
        OnPreSave();
        Store().QueueValue(Key(), nlohmann::json(data));
    }
    // Deletes the stored copy; the record in memory stays as it is.
    void Clear() { Store().QueueRemove(Key()); }
    // Back to Default() in memory; stored at the next Save().
    void ResetData() { data = Default(); }
    // From now on this holder class deletes its record instead of saving it. There is no way back.
    static void ClearAll() { isClearAll = true; }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnPreSave() {}
    virtual D Default() = 0;

    void Create() final {
        data = LoadOrDefault();
        if (DataRoot* root = DataRoot::Instance()) root->AddData(&gameObject());
        OnAwake();
    }
    void First() final { OnStart(); }
    void Pause(bool paused) final {
        if (paused) SaveOrClear();
    }
    void Quit() final { SaveOrClear(); }

    inline static engine::AppStatic<engine::Ref<T>> inst;
    inline static engine::AppStatic<bool> isClearAll;

private:
    static engine::SaveStore& Store() { return engine::Application::Current().GetService<engine::SaveStore>(); }

    D LoadOrDefault() {
        auto text = Store().Load(Key());
        if (!text) return Default();
        // Field by field: one value that cannot be read costs that value, not the record.
        D loaded = Default();
        try {
            for (const DataError& p : JsonData::ReadSalvaging(nlohmann::json::parse(*text), loaded, Key()))
                engine::Log::Error("stored record {}: the field {} cannot be read ({}); it keeps its default", Key(),
                                   p.path().empty() ? "(the record)" : p.path(), p.reason());
            return loaded;
        } catch (const std::exception& e) {
            // A record we cannot read would otherwise stop the game at every start.
            engine::Log::Error("stored record {} is unreadable, starting from the default: {}", Key(), e.what());
            return Default();
        }
    }
    void SaveOrClear() {
        if (isClearAll.Get()) Clear();
        else Save();
    }
};
