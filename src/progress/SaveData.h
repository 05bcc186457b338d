#pragma once
// The only way the player's data reaches the save store. Records are JSON text under their keys.
//
// Saves are queued in the store and written together at the end of the frame (see SaveStore); a value
// equal to the one last written is not written again. Three things are done here so that no caller can
// lose what the player earned:
// - Saving a record lays it over the stored one, so fields this build does not know (written by a newer
//   build, or by tools) survive a save. Those fields are kept in memory from the load on, so a save never
//   reads the store back or parses it; a record without such fields is written as it is.
// - A stored record is read field by field: a field that cannot be read takes its default and is logged
//   with its path, every other field keeps its stored value, and the stored text is kept under
//   "<key>.damaged-<ticks>".
// - A stored value that cannot be read at all (not JSON, not a record) is moved to that key and logged;
//   the caller then gets its default and the player's old data is still there to be recovered.
#include "framework/DataError.h"
#include "framework/JsonData.h"

#include "engine/AppStatic.h"
#include "engine/Application.h"
#include "engine/SaveStore.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SaveData {
public:
    template <class T>
    static T Load(const std::string& key, T defaultValue) {
        std::optional<std::string> text = Store().Load(key);
        if (!text) return defaultValue;
        nlohmann::json stored;
        T value = defaultValue;
        std::vector<DataError> problems;
        try {
            stored = nlohmann::json::parse(*text);
            problems = JsonData::ReadSalvaging(stored, value, key);
        } catch (const nlohmann::json::exception& e) {
            SetAside(key, *text, e.what());
            return defaultValue;
        } catch (const DataError& e) {
            SetAside(key, *text, e.what());
            return defaultValue;
        }
        if (!problems.empty()) KeepSalvaged(key, *text, problems);
        Remember(key, std::move(stored), nlohmann::json(value));
        return value;
    }

    template <class T>
    static bool Save(const std::string& key, const T& value) {
        return SaveJson(key, nlohmann::json(value));
    }
    // The same for a record the game keeps changing during the frame (the player record, saved at every
    // count of a put): it is turned into text once, as it stands when the frame's saves are written. The
    // store shares the record, so it outlives the scene's objects if need be.
    template <class T>
    static void SaveShared(const std::string& key, std::shared_ptr<const T> value) {
        Store().QueueLater(key, [key, value = std::move(value)] { return Merged(key, nlohmann::json(*value)); });
    }

    static void RemoveData(const std::string& key);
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
    static bool SaveJson(const std::string& key, nlohmann::json value);
    // `value` laid over the stored fields of `key` this build does not know (kept for the next time).
    static nlohmann::json Merged(const std::string& key, nlohmann::json value);
    // Keeps the stored tree of `key` for later saves when it holds more than `current` says.
    static void Remember(const std::string& key, nlohmann::json stored, const nlohmann::json& current);
    static std::string AsideKey(const std::string& key);
    static void SetAside(const std::string& key, const std::string& text, const std::string& reason);
    static void KeepSalvaged(const std::string& key, const std::string& text, const std::vector<DataError>& problems);

    // Per key, the stored tree with the fields this build does not know, as last written.
    inline static engine::AppStatic<std::map<std::string, nlohmann::json>> bases_;
};
