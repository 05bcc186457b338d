#pragma once
// Small settings by key: a 32-bit int, a 32-bit float or a string. Setting a key overwrites it whatever
// its old type; reading with the wrong type reads as missing. Values live in memory until Save(), which
// writes them into the save store's database in one transaction; the application's preferences are
// also saved at quit.
#include "engine/Application.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

class SaveStore;

class Preferences : public Service {
public:
    explicit Preferences(Application& app);
    explicit Preferences(SaveStore& store);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes every value, replacing what the database held. False (logged) when the write failed; the
    // values stay in memory and a later Save tries again.
    bool Save();

    void OnApplicationQuit() override;

private:
    using Value = std::variant<int, float, std::string>;
    void LoadAll();
    template <class T>
    T Get(const std::string& key, T defaultValue) const;
    void Set(const std::string& key, Value value);

    SaveStore& store_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

} // namespace engine
