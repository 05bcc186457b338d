#pragma once
// The key-value save store: JSON text under text keys, in one SQLite database file. Every save is one
// transaction, so a crash leaves either the old value or the new one. A database file that is damaged (not
// a database, corrupt, cut short) is moved aside (logged) and a fresh one is started. A file that cannot be
// opened for some other reason (a folder in its place, a lock held elsewhere) is left alone: that is logged,
// saves report false and the game goes on.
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

    // Whether the database file existed when the store was opened (a first run has none). A damaged file
    // that was moved aside still counts as having existed.
    bool FileExisted() const { return fileExisted_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged database was moved at open; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }
    // False only when no database could be opened at all (logged); every save then reports false.
    bool isOpen() const { return db_ != nullptr; }

    bool HasKey(const std::string& key);
    std::optional<std::string> Load(const std::string& key);
    std::string Load(const std::string& key, const std::string& defaultValue);
    // Replaces what was stored under `key`. False (and logged) when the text is not JSON or the write
    // failed; the old value is then kept.
    bool Save(const std::string& key, const std::string& jsonText);
    // True when the key is gone afterwards, whether or not it was there.
    bool Remove(const std::string& key);

    // For the preferences kept in the same database; null when the store could not be opened.
    sqlite3* db() const { return db_; }

    // The save folder: $XDG_DATA_HOME/ninefold, else ~/.local/share/ninefold.
    static std::filesystem::path DefaultSaveDir();
    static constexpr const char* kFileName = "save.db";

private:
    enum class OpenResult { Ok, Damaged, Failed };
    void Open();
    OpenResult TryOpen(std::string& reason);
    void Close();
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    sqlite3* db_ = nullptr;
    bool fileExisted_ = false;
};

} // namespace engine
