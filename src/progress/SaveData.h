#pragma once
// The only way the player's data reaches the save store. Records are JSON text under their keys.
//
// Two things are done here so that no caller can lose what the player earned:
// - Saving a record merges it over what is stored, so fields this build does not know (written by a newer
//   build, or by tools) survive a save.
// - A stored value that cannot be read is moved to "<key>.damaged-<ticks>" and logged; the caller then
//   gets its default and the player's old data is still there to be recovered.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class SaveData {
public:
    template <class T>
    static T Load(const std::string& key, T defaultValue) {
        std::optional<std::string> text = Store().Load(key);
        if (!text) return defaultValue;
        std::string reason;
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            reason = e.what();
        }
        SetAside(key, *text, reason);
        return defaultValue;
    }

    template <class T>
    static bool Save(const std::string& key, const T& value) {
        return SaveJson(key, nlohmann::json(value));
    }

    static void RemoveData(const std::string& key) { Store().Remove(key); }
    static bool KeyExists(const std::string& key) { return Store().HasKey(key); }
    // Whether the store's file exists on disk.
    static bool IsAccountInit();
    // Clears the engine's stored settings; the save store itself is left alone.
    static void DeleteAllSaved();

    // `current` laid over `stored`: objects are merged key by key, list entries position by position;
    // anything else (and a list's length) comes from `current`.
    static nlohmann::json MergeOver(nlohmann::json stored, const nlohmann::json& current);

    // The key a damaged value of `key` was moved to at `ticks`.
    static std::string DamagedKey(const std::string& key, int64_t ticks);

private:
    static engine::SaveStore& Store() { return engine::Application::Current().GetService<engine::SaveStore>(); }
    static bool SaveJson(const std::string& key, const nlohmann::json& value);
    static void SetAside(const std::string& key, const std::string& text, const std::string& reason);
};
