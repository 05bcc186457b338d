#pragma once
// The key-value save store: JSON text under text keys, in one SQLite database file. Every save is one
// transaction, so a crash leaves either the old value or the new one. A database that cannot be opened
// or read is moved aside (logged) and a fresh one is started, so the game always has a store.
#include "engine/Application.h"

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

class SaveStore : public Service {
public:
    // The application's store lives in its save folder as "save.db".
    explicit SaveStore(Application& app);
    explicit SaveStore(std::filesystem::path file);
    ~SaveStore() override;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Whether the database file existed when the store was opened (a first run has none).
    bool FileExisted() const { return fileExisted_; }
    const std::filesystem::path& file() const { return file_; }

    bool HasKey(const std::string& key);
    std::optional<std::string> Load(const std::string& key);
    std::string Load(const std::string& key, const std::string& defaultValue);
    // Replaces what was stored under `key`. False (and logged) when the write failed.
    bool Save(const std::string& key, const std::string& jsonText);
    bool Remove(const std::string& key);

    // For the preferences kept in the same database.
    sqlite3* db() const { return db_; }

    // The save folder: $XDG_DATA_HOME/ninefold, else ~/.local/share/ninefold.
    static std::filesystem::path DefaultSaveDir();

private:
    void Open();
    bool TryOpen();
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool fileExisted_ = false;
};

} // namespace engine
