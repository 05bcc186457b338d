/*
 * Writes records by merging them over the stored JSON and moves unreadable ones to a key of their
 * own. Load in the header calls SetAside when parsing or conversion throws, and Save goes through
 * SaveJson, which reads the old text, merges and stores the result.
 */
#include "progress/SaveData.h"

#include "engine/Preferences.h"
#include "engine/WallClock.h"

#include <filesystem>

bool SaveData::IsAccountInit() {
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    return std::filesystem::exists(Store().file(), ec);
}

void SaveData::DeleteAllSaved() {
    auto& prefs = engine::Application::Current().GetService<engine::Preferences>();
    prefs.DeleteAll();
    prefs.Save();
}

// Stored {"a":1,"b":2} under current {"a":5} gives {"a":5,"b":2}. A key missing from `current`
// stays, so leaving a field out does not delete it.
nlohmann::json SaveData::MergeOver(nlohmann::json stored, const nlohmann::json& current) {
    if (stored.is_object() && current.is_object()) {
        for (auto it = current.begin(); it != current.end(); ++it)
            stored[it.key()] = MergeOver(stored.contains(it.key()) ? std::move(stored[it.key()]) : nlohmann::json(),
                                         it.value());
        return stored;
    }
    if (stored.is_array() && current.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        // Entries are paired by index, not by any id inside them, so after a reorder an entry
        // inherits the unknown fields of whatever stood at its position.
        for (size_t i = 0; i < current.size(); ++i)
            out.push_back(i < stored.size() ? MergeOver(std::move(stored[i]), current[i]) : current[i]);
        return out;
    }
    return current;
}

std::string SaveData::DamagedKey(const std::string& key, int64_t ticks) {
    return key + ".damaged-" + std::to_string(ticks);
}

bool SaveData::SaveJson(const std::string& key, const nlohmann::json& value) {
    nlohmann::json merged = value;
    if (std::optional<std::string> old = Store().Load(key)) {
        // A stored value we cannot parse was already set aside when it was loaded, or is not ours to keep.
        nlohmann::json stored = nlohmann::json::parse(*old, nullptr, false);
        // This parse call returns a discarded value on bad text instead of throwing; the new value
        // is then written alone.
        if (!stored.is_discarded()) merged = MergeOver(std::move(stored), value);
    }
    return Store().Save(key, merged.dump());
}

void SaveData::SetAside(const std::string& key, const std::string& text, const std::string& reason) {
    std::string aside = DamagedKey(key, engine::Clock::Now().ticks);
    // Two values of one key damaged in the same tick would share a name; the second gets the
    // suffix "-2", so no earlier copy is overwritten.
    for (int n = 2; Store().HasKey(aside); ++n) aside = DamagedKey(key, engine::Clock::Now().ticks) + "-" + std::to_string(n);
    // Kept as a JSON string, so that even text that is not JSON at all comes back byte for byte.
    if (Store().Save(aside, nlohmann::json(text).dump())) {
        // Removed only once the copy is stored, so a failed save leaves the original under its
        // key.
        Store().Remove(key);
        engine::Log::Error("stored {} cannot be read ({}); kept it as {} and started afresh", key, reason, aside);
    } else {
        engine::Log::Error("stored {} cannot be read ({}) and could not be set aside; left in place", key, reason);
    }
}
