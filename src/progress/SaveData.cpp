/*
 * Carries stored fields that the current records don't know through each save, and keeps
 * unreadable text under a separate key. Load leaves a merged tree in bases_ through Remember; each
 * save passes through Merged, which lays the new value over that tree and updates it. SetAside and
 * KeepSalvaged handle the two kinds of damage Load can meet.
 */
#include "progress/SaveData.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"

#include <filesystem>

bool SaveData::IsAccountInit() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a path that can't be examined
    // counts as absent.
    return std::filesystem::exists(Store().file(), ec);
}

void SaveData::DeleteAllSaved() {
    auto& prefs = engine::Application::Current().GetService<engine::Preferences>();
    prefs.DeleteAll();
    prefs.Save();
}

void SaveData::RemoveData(const std::string& key) {
    // The remembered tree has to go too, or the next save under this key would bring back fields
    // of the removed record.
    bases_->erase(key);
    Store().QueueRemove(key);
}

nlohmann::json SaveData::MergeOver(nlohmann::json stored, const nlohmann::json& current) {
    if (stored.is_object() && current.is_object()) {
        for (auto it = current.begin(); it != current.end(); ++it)
            stored[it.key()] = MergeOver(stored.contains(it.key()) ? std::move(stored[it.key()]) : nlohmann::json(),
                                         it.value());
        return stored;
    }
    if (stored.is_array() && current.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < current.size(); ++i)
            out.push_back(i < stored.size() ? MergeOver(std::move(stored[i]), current[i]) : current[i]);
        return out;
    }
    return current;
}

std::string SaveData::DamagedKey(const std::string& key, int64_t ticks) {
    return key + ".damaged-" + std::to_string(ticks);
}

void SaveData::Remember(const std::string& key, nlohmann::json stored, const nlohmann::json& current) {
    nlohmann::json merged = MergeOver(std::move(stored), current);
    // Equality means the stored tree held nothing extra, so no base is needed and later saves
    // write the value unchanged.
    if (merged != current) bases_->insert_or_assign(key, std::move(merged));
    else bases_->erase(key);
}

nlohmann::json SaveData::Merged(const std::string& key, nlohmann::json value) {
    auto& bases = *bases_;
    const auto it = bases.find(key);
    if (it == bases.end()) return value;
    // The merge result becomes the next base. When a list gets shorter, the extra fields of the
    // dropped entries are gone for good, even if the list grows again.
    it->second = MergeOver(std::move(it->second), value);
    return it->second;
}

bool SaveData::SaveJson(const std::string& key, nlohmann::json value) {
    Store().QueueValue(key, Merged(key, std::move(value)));
    return true;
}

std::string SaveData::AsideKey(const std::string& key) {
    const std::string base = DamagedKey(key, engine::Clock::Now().ticks);
    std::string aside = base;
    // A taken key gets a numbered suffix starting at 2, so an earlier copy made at the same tick
    // isn't overwritten.
    for (int n = 2; Store().HasKey(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

void SaveData::SetAside(const std::string& key, const std::string& text, const std::string& reason) {
    const std::string aside = AsideKey(key);
    // Kept as a JSON string, so that even text that is not JSON at all comes back byte for byte.
    Store().QueueValue(aside, nlohmann::json(text));
    Store().QueueRemove(key);
    bases_->erase(key);
    engine::Log::Error("stored {} cannot be read ({}); kept it as {} and started afresh", key, reason, aside);
}

void SaveData::KeepSalvaged(const std::string& key, const std::string& text, const std::vector<DataError>& problems) {
    // Unlike SetAside, this leaves the record under its own key and only adds a copy, because Load
    // goes on to use the fields it could read.
    const std::string aside = AsideKey(key);
    Store().QueueValue(aside, nlohmann::json(text));
    for (const DataError& p : problems)
        engine::Log::Error("stored {}: the field {} cannot be read ({}); it starts from its default, every other "
                           "field keeps its stored value (the stored text is kept as {})",
                           key, p.path().empty() ? "(the record)" : p.path(), p.reason(), aside);
}
