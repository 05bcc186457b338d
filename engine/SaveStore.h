#pragma once
// The key-value save store: JSON text under text keys, in one SQLite database file.
//
// Two ways to write. Save and Remove write at once, each its own transaction. Queue, QueueLater and
// QueueRemove only hold the value in memory (Load and HasKey see it at once) until Commit writes everything
// held in one transaction; the application's store commits at the end of every frame that queued
// something, so the saves of one frame land together or not at all, and a value equal to the one last
// written is not written again.
//
// Durability: the log is write-ahead, synchronous=NORMAL. A routine commit syncs nothing: it survives the
// game being killed at any moment (the commit is in the log once it returned), only a power cut (or an
// operating system crash) may lose the commits since the last save point. A durable commit (the
// application's pause and quit) folds the log into the database file and writes the held saves with
// synchronous=FULL, syncing both. Only a run that writes a very long log without ever pausing has it
// folded in during a frame (see kCheckpointPages).
//
// A database file that is damaged (not a database, corrupt, cut short) is moved aside (logged) and a fresh
// one is started. A file that can be read but not written (a read-only folder or file) is opened for
// reading, so the stored progress shows; a store locked by another process is never waited on during a
// frame. In both cases what is queued is held in memory, logged once, and written as soon as the store can
// be written again.
#include "engine/Application.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace engine {

class SaveStore : public Service {
public:
    // The application's store lives in its save folder as "save.db" and commits at the end of each frame.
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
    // False when no database could be opened at all, not even for reading (logged).
    bool isOpen() const { return db_ != nullptr; }
    // False while the store can only be read (or not at all); queued values are then held.
    bool isWritable() const { return db_ != nullptr && writable_; }

    bool HasKey(const std::string& key);
    std::optional<std::string> Load(const std::string& key);
    std::string Load(const std::string& key, const std::string& defaultValue);
    // Replaces what was stored under `key`, at once. False (and logged) when the text is not JSON or the
    // write failed; the old value is then kept.
    bool Save(const std::string& key, const std::string& jsonText);
    // True when the key is gone afterwards, whether or not it was there.
    bool Remove(const std::string& key);

    // Holds `jsonText` for `key` until the next Commit. False (logged, nothing held) when it is not JSON.
    bool Queue(const std::string& key, const std::string& jsonText);
    // The same for a value in hand, which is JSON by construction (nothing to check).
    void QueueValue(const std::string& key, const nlohmann::json& value);
    // Holds `key` to be written with the value `make` gives when the held saves are written (or when the key
    // is read before that), so that a record saved several times in a frame is turned into text once, as it
    // stands at the frame's end. Whatever `make` reads must live until then (the store may outlive the
    // objects of the scene). A later Queue, Save or removal of the key replaces it.
    void QueueLater(const std::string& key, std::function<nlohmann::json()> make);
    void QueueRemove(const std::string& key);
    bool HasPending() const { return !pending_.empty() || !later_.empty(); }

    enum class Durability { Routine, Durable };
    // Writes everything held in one transaction. A routine commit never waits for a lock and, after a
    // failure, tries again only a second later; a durable one waits a little, syncs and checkpoints. True
    // when nothing is held afterwards.
    bool Commit(Durability durability = Durability::Routine);

    // For the preferences kept in the same database; null when the store could not be opened. The
    // connection may change when a read-only store becomes writable, so ask again each time.
    sqlite3* db() const { return db_; }

    // The save folder: $XDG_DATA_HOME/ninefold, else ~/.local/share/ninefold.
    static std::filesystem::path DefaultSaveDir();
    static constexpr const char* kFileName = "save.db";

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // How long opening may wait for another process of the game to let go (before the first frame).
    static constexpr int kOpenWaitMs = 100;
    enum class OpenResult { Ok, Damaged, Unwritable, Busy, Failed };
    void Open();
    OpenResult TryOpen(bool readOnly, bool immutable, std::string& reason, int waitMs = kOpenWaitMs);
    void Close();
    void MoveAside(const std::string& reason);
    // Another try at a store that could only be read, or not opened because it was locked.
    bool Reopen(std::string& reason);
    bool WriteHeld(Durability durability, std::string& reason);
    void NoteHeld(const std::string& reason);
    // Turns what QueueLater holds (for `key`, or for every key) into queued values.
    void MakeLater(const std::string& key);
    void MakeAllLater();
    double Now() const;

    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    sqlite3* db_ = nullptr;
    bool fileExisted_ = false;
    bool writable_ = false;
    bool hasTable_ = false;
    // The store could not be written at open (read-only, or locked against reading): try again later.
    bool retry_ = false;

    // What the next commit writes: a value, or nothing for a removal.
    std::map<std::string, std::optional<std::string>> pending_;
    // Values to be made when the held saves are written; never a key of pending_ at the same time.
    std::map<std::string, std::function<nlohmann::json()>> later_;
    // The text the database holds for each key read or written, so an unchanged value is not written again.
    std::unordered_map<std::string, std::string> written_;
    // Keys asked for while the database could not be read: what it holds for them was never seen.
    std::set<std::string> unread_;
    bool holding_ = false;
    double nextTry_ = 0;
    int walPages_ = 0;

    Application* app_ = nullptr;
    int frameHook_ = 0;
};

} // namespace engine
