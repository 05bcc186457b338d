#include "engine/SaveStore.h"

#include "engine/Log.h"
#include "engine/PlatformFolders.h"
#include "engine/SqlStatement.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// What the bad file looks like to SQLite. Anything else (a lock held by another process, no space, no
// permission) says nothing about the player's data, so such a file is left where it is.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A folder or file the game may read but not write. SQLite cannot create the write-ahead log's index in
// a read-only folder, which it reports as a read-only database even for a mere read.
bool IsUnwritable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// A routine commit never waits for a lock; a durable one (the game is leaving the foreground) a little.
constexpr int kDurableWaitMs = 1000;
// After a commit that failed, the next routine try comes this much later.
constexpr double kRetrySeconds = 1.0;
// The log is folded into the database at the pause and quit save points. Should a run go this long
// without one, a routine commit folds it in (without waiting for readers) so it does not grow for good.
constexpr int kCheckpointPages = 8192;

int OnWalCommit(void* store, sqlite3*, const char*, int pages) {
    *static_cast<int*>(store) = pages;
    return SQLITE_OK;
}

// The file as a URI, every byte outside the plain set percent-encoded, so no character of the path can
// be read as a URI parameter.
std::string FileUri(const fs::path& file, const char* parameter) {
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?" + parameter;
}

fs::path StoreFileFor(const ApplicationOptions& options) {
    const fs::path dir = options.saveDir.empty() ? SaveStore::DefaultSaveDir() : options.saveDir;
    return dir / SaveStore::kFileName;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

bool AnyExists(const fs::path& file) {
    std::error_code ec;
    for (const char* companion : {"", "-wal", "-journal"})
        if (fs::exists(WithSuffix(file, companion), ec)) return true;
    return false;
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

SaveStore::SaveStore(Application& app) : SaveStore(StoreFileFor(app.options())) {
    app_ = &app;
    frameHook_ = app.AddFrameHook(FramePhase::Render, [this] {
        if (HasPending()) Commit();
    });
}

SaveStore::SaveStore(std::filesystem::path file) : file_(std::move(file)) { Open(); }

SaveStore::~SaveStore() {
    if (app_ && frameHook_) app_->RemoveFrameHook(frameHook_);
    if (HasPending()) Commit(Durability::Durable);
    Close();
}

fs::path SaveStore::DefaultSaveDir() { return PlatformFolders::SaveDir(); }

double SaveStore::Now() const {
    if (app_) return app_->time().unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SaveStore::Open() {
    std::error_code ec;
    if (const fs::path dir = file_.parent_path(); !dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) Log::Error("save store: could not create the save folder {}: {}", dir.string(), ec.message());
    }
    fileExisted_ = fs::exists(file_, ec);

    std::string reason;
    OpenResult result = TryOpen(false, false, reason);
    if (result == OpenResult::Damaged) {
        Close();
        MoveAside(reason);
        if (movedAsideTo_.empty()) return;
        result = TryOpen(false, false, reason);
    }
    if (result == OpenResult::Ok) {
        writable_ = true;
        return;
    }
    Close();
    if (result == OpenResult::Unwritable || result == OpenResult::Busy) {
        // The line below says that saves are held; the first failed commit need not say it again.
        retry_ = true;
        holding_ = true;
    }
    if (result == OpenResult::Unwritable) {
        const std::string why = reason;
        result = TryOpen(true, false, reason);
        // Without a log beside it, the file alone is the whole database: read it as one that cannot change.
        if (result != OpenResult::Ok && !fs::exists(WithSuffix(file_, "-wal"), ec)) {
            Close();
            result = TryOpen(true, true, reason);
        }
        if (result == OpenResult::Ok) {
            Log::Warn("save store {} cannot be written ({}); the stored progress is read from it and new saves "
                      "are kept in memory until it can be written",
                      file_.string(), why);
            return;
        }
        Close();
        Log::Error("save store {} could not be opened, neither for writing ({}) nor for reading ({}); saves are "
                   "kept in memory until it can be written",
                   file_.string(), why, reason);
        return;
    }
    if (result == OpenResult::Busy) {
        Log::Warn("save store {} is locked by another process ({}); the game starts without it and saves are kept "
                  "in memory until it is free",
                  file_.string(), reason);
        return;
    }
    Log::Error("save store {} could not be opened ({}); nothing will be saved this run", file_.string(), reason);
}

SaveStore::OpenResult SaveStore::TryOpen(bool readOnly, bool immutable, std::string& reason, int waitMs) {
    const auto fail = [&](int rc, std::string why) {
        reason = std::move(why);
        if (IsBusy(rc)) return OpenResult::Busy;
        // A damaged file is only moved aside by a store that could write in its place.
        if (IsDamage(rc)) return readOnly ? OpenResult::Failed : OpenResult::Damaged;
        if (!readOnly && IsUnwritable(rc)) return OpenResult::Unwritable;
        return OpenResult::Failed;
    };

    int rc = readOnly ? sqlite3_open_v2(FileUri(file_, immutable ? "immutable=1" : "mode=ro").c_str(), &db_,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                      : sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Another process of the game (a second window, a tool) may hold the file for a moment.
    sqlite3_busy_timeout(db_, waitMs);

    // SQLite opens lazily: a file of garbage only shows itself at the first read. The quick check reads
    // every page of every table, which also catches a database cut short or overwritten in the middle.
    {
        SqlStatement check(db_, "PRAGMA quick_check(1)");
        rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc, check.Error());
        if (std::string verdict = check.ColumnText(0); verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            return fail(SQLITE_CORRUPT, "integrity check: " + verdict);
        }
    }
    // A file without write permission is opened for reading by SQLite without a word.
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    if (!readOnly) {
        // Write-ahead log with synchronous=NORMAL. In WAL mode a commit only counts once its last frame is
        // in the log, so a crash at any moment leaves the previous commit or the new one, never a mix. NORMAL
        // syncs only when the log is folded into the file: a commit survives the process being killed, and
        // only a power cut can lose the newest ones. The durable commits of the pause and quit switch to FULL
        // and fold the log in. Where WAL is unavailable SQLite keeps its rollback journal, which syncs at
        // every commit.
        {
            SqlStatement mode(db_, "PRAGMA journal_mode=WAL");
            rc = mode.Step();
            if (rc != SQLITE_ROW) return fail(rc, mode.Error());
            if (const std::string m = mode.ColumnText(0); m != "wal")
                Log::Info("save store: write-ahead log unavailable, using journal mode {}", m);
        }
        if (!SqlStatement::Exec(db_, "PRAGMA synchronous=NORMAL"))
            return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        // Folding the log in syncs the disk; it is left to the save points (see kCheckpointPages).
        sqlite3_wal_hook(db_, OnWalCommit, &walPages_);

        SqlStatement create(db_, "CREATE TABLE IF NOT EXISTS save_store (key TEXT PRIMARY KEY NOT NULL, "
                                 "value TEXT NOT NULL)");
        if (!create.Run()) return fail(create.ResultCode(), create.Error());
        hasTable_ = true;
    } else {
        SqlStatement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'save_store'");
        rc = table.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, table.Error());
        hasTable_ = rc == SQLITE_ROW;
    }

    // A table of that name from something else (other columns) cannot be our store.
    if (hasTable_) {
        SqlStatement read(db_, "SELECT key, value FROM save_store");
        while ((rc = read.Step()) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            const bool layout = (rc & 0xff) == SQLITE_ERROR;
            return fail(layout ? SQLITE_CORRUPT : rc, (layout ? "unexpected table layout: " : "") + read.Error());
        }
    }
    // From here on a lock held elsewhere is never waited for during a frame.
    sqlite3_busy_timeout(db_, 0);
    return OpenResult::Ok;
}

void SaveStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    hasTable_ = false;
}

bool SaveStore::Reopen(std::string& reason) {
    if (!retry_) {
        reason = db_ ? "the store is read-only" : "no database";
        return false;
    }
    sqlite3* kept = db_;
    const bool keptTable = hasTable_;
    db_ = nullptr;
    if (TryOpen(false, false, reason, 0) != OpenResult::Ok) {
        Close();
        db_ = kept;
        hasTable_ = keptTable;
        return false;
    }
    if (kept) sqlite3_close_v2(kept);
    writable_ = true;
    retry_ = false;
    Log::Info("save store {} can be written now", file_.string());

    // What this run holds for a key it could not read at the start must not replace progress it never
    // saw: such a value is kept beside it.
    for (const std::string& key : unread_) {
        auto it = pending_.find(key);
        if (it == pending_.end() || !it->second) continue;
        SqlStatement st(db_, "SELECT 1 FROM save_store WHERE key = ?1");
        if (st.Bind(1, key).Step() != SQLITE_ROW) continue;
        const std::string base = key + ".unsaved-" + LocalStamp();
        std::string aside = base;
        for (int n = 2; pending_.contains(aside) || HasKey(aside); ++n) aside = base + "-" + std::to_string(n);
        Log::Warn("save store: {} was stored before this run could read it; this run's value is kept as {}", key,
                  aside);
        pending_[aside] = std::move(it->second);
        pending_.erase(it);
    }
    unread_.clear();
    return true;
}

void SaveStore::MoveAside(const std::string& reason) {
    // Never over an earlier damaged copy: a second damage within the same second gets a counter.
    const std::string base = file_.string() + ".damaged-" + LocalStamp();
    fs::path aside = base;
    for (int n = 2; AnyExists(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        Log::Error("save store {} could not be read ({}) and could not be moved aside to {}: {}; nothing will "
                   "be saved this run",
                   file_.string(), reason, aside.string(), ec.message());
        return;
    }
    // SQLite folds a usable log back into the file when it closes it; a log or journal still here belongs
    // with the bad file, not beside the fresh one, where SQLite would try to replay it. The shared-memory
    // index is rebuilt from the log, so it is simply dropped.
    for (const char* companion : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(file_, companion);
        if (fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, companion), ec);
    }
    fs::remove(WithSuffix(file_, "-shm"), ec);

    movedAsideTo_ = aside;
    Log::Warn("save store {} could not be read ({}); moved it aside to {} and started a fresh store",
              file_.string(), reason, aside.string());
}

bool SaveStore::HasKey(const std::string& key) {
    MakeLater(key);
    if (const auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    if (!db_ || !hasTable_) {
        if (!db_ && retry_) unread_.insert(key);
        return false;
    }
    SqlStatement st(db_, "SELECT 1 FROM save_store WHERE key = ?1");
    const int rc = st.Bind(1, key).Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Log::Error("save store: looking up {} failed: {}", key, st.Error());
    return rc == SQLITE_ROW;
}

std::optional<std::string> SaveStore::Load(const std::string& key) {
    MakeLater(key);
    if (const auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (!db_ || !hasTable_) {
        if (!db_ && retry_) unread_.insert(key);
        return std::nullopt;
    }
    SqlStatement st(db_, "SELECT value FROM save_store WHERE key = ?1");
    const int rc = st.Bind(1, key).Step();
    if (rc == SQLITE_ROW) {
        std::string text = st.ColumnText(0);
        written_.insert_or_assign(key, text);
        return text;
    }
    if (rc != SQLITE_DONE) Log::Error("save store: reading {} failed: {}", key, st.Error());
    return std::nullopt;
}

std::string SaveStore::Load(const std::string& key, const std::string& defaultValue) {
    return Load(key).value_or(defaultValue);
}

bool SaveStore::Save(const std::string& key, const std::string& jsonText) {
    if (!isWritable()) {
        Log::Error("save store: {}, {} was not saved", db_ ? "the store is read-only" : "no database", key);
        return false;
    }
    // Whoever reads this back parses it; refusing here keeps the last good value instead.
    if (!nlohmann::json::accept(jsonText)) {
        Log::Error("save store: the value for {} is not JSON; it was not saved", key);
        return false;
    }
    // One statement outside an explicit transaction is its own transaction.
    SqlStatement st(db_, "INSERT OR REPLACE INTO save_store (key, value) VALUES (?1, ?2)");
    if (!st.Bind(1, key).Bind(2, jsonText).Run()) {
        Log::Error("save store: saving {} failed: {}", key, st.Error());
        return false;
    }
    written_.insert_or_assign(key, jsonText);
    pending_.erase(key);
    later_.erase(key);
    return true;
}

bool SaveStore::Remove(const std::string& key) {
    if (!isWritable()) {
        Log::Error("save store: {}, {} was not removed", db_ ? "the store is read-only" : "no database", key);
        return false;
    }
    SqlStatement st(db_, "DELETE FROM save_store WHERE key = ?1");
    if (!st.Bind(1, key).Run()) {
        Log::Error("save store: removing {} failed: {}", key, st.Error());
        return false;
    }
    written_.erase(key);
    pending_.erase(key);
    later_.erase(key);
    return true;
}

bool SaveStore::Queue(const std::string& key, const std::string& jsonText) {
    later_.erase(key);
    // The common case first: the same text as the database holds needs neither a check nor a write.
    if (const auto w = written_.find(key); w != written_.end() && w->second == jsonText) {
        pending_.erase(key);
        return true;
    }
    if (!nlohmann::json::accept(jsonText)) {
        Log::Error("save store: the value for {} is not JSON; it was not saved", key);
        return false;
    }
    pending_.insert_or_assign(key, jsonText);
    return true;
}

void SaveStore::QueueValue(const std::string& key, const nlohmann::json& value) {
    later_.erase(key);
    std::string text = value.dump();
    if (const auto w = written_.find(key); w != written_.end() && w->second == text) pending_.erase(key);
    else pending_.insert_or_assign(key, std::move(text));
}

void SaveStore::QueueLater(const std::string& key, std::function<nlohmann::json()> make) {
    pending_.erase(key);
    later_.insert_or_assign(key, std::move(make));
}

void SaveStore::QueueRemove(const std::string& key) {
    later_.erase(key);
    pending_.insert_or_assign(key, std::nullopt);
}

void SaveStore::MakeLater(const std::string& key) {
    const auto it = later_.find(key);
    if (it == later_.end()) return;
    // `key` may be the entry's own key, which goes with it.
    const std::string name = it->first;
    const std::function<nlohmann::json()> make = std::move(it->second);
    later_.erase(it);
    QueueValue(name, make());
}

void SaveStore::MakeAllLater() {
    while (!later_.empty()) MakeLater(later_.begin()->first);
}

bool SaveStore::Commit(Durability durability) {
    const bool durable = durability == Durability::Durable;
    // While a failed commit waits for its next try, the values to be made are left unmade.
    if (!durable && HasPending() && Now() < nextTry_) return false;
    // A record saved again with what the store holds already is not written.
    MakeAllLater();
    if (pending_.empty()) {
        // Makes what routine commits and direct saves wrote safe from a power cut too. With nothing to write
        // after it, the next save starts the new log and syncs its header once.
        if (durable && isWritable()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        return true;
    }
    std::string reason;
    if ((isWritable() || Reopen(reason)) && WriteHeld(durability, reason)) {
        if (holding_) Log::Info("save store {}: the saves kept in memory are written", file_.string());
        holding_ = false;
        return true;
    }
    nextTry_ = Now() + kRetrySeconds;
    NoteHeld(reason);
    return false;
}

bool SaveStore::WriteHeld(Durability durability, std::string& reason) {
    const bool durable = durability == Durability::Durable;
    if (durable) {
        sqlite3_busy_timeout(db_, kDurableWaitMs);
        SqlStatement::Exec(db_, "PRAGMA synchronous=FULL");
        // The routine commits are folded into the database (which syncs it) and the log emptied before the
        // held saves are written, so that they start the new log: its header is synced here, at the save
        // point, and not by the first save of a frame of play after it.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    const auto step = [&](SqlStatement& st, const std::string& what) {
        if (st.Run()) return true;
        reason = what + ": " + st.Error();
        return false;
    };
    bool ok;
    {
        SqlStatement begin(db_, "BEGIN IMMEDIATE");
        ok = step(begin, "begin");
    }
    if (ok) {
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            if (it->second) {
                SqlStatement put(db_, "INSERT OR REPLACE INTO save_store (key, value) VALUES (?1, ?2)");
                ok = step(put.Bind(1, it->first).Bind(2, *it->second), "saving " + it->first);
            } else {
                SqlStatement drop(db_, "DELETE FROM save_store WHERE key = ?1");
                ok = step(drop.Bind(1, it->first), "removing " + it->first);
            }
        }
        if (ok) {
            SqlStatement commit(db_, "COMMIT");
            ok = step(commit, "commit");
        }
        if (!ok && !sqlite3_get_autocommit(db_)) SqlStatement::Exec(db_, "ROLLBACK");
    }
    if (ok) {
        for (auto& [key, value] : pending_) {
            if (value) written_.insert_or_assign(key, std::move(*value));
            else written_.erase(key);
        }
        pending_.clear();
        if (!durable && walPages_ >= kCheckpointPages)
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (durable) {
        SqlStatement::Exec(db_, "PRAGMA synchronous=NORMAL");
        sqlite3_busy_timeout(db_, 0);
    }
    return ok;
}

void SaveStore::NoteHeld(const std::string& reason) {
    if (holding_) return;
    holding_ = true;
    Log::Warn("save store {}: saving failed ({}); what was to be saved is kept in memory and saved when the store "
              "can be written",
              file_.string(), reason);
}

void SaveStore::OnApplicationPause(bool paused) {
    if (paused) Commit(Durability::Durable);
}

void SaveStore::OnApplicationQuit() { Commit(Durability::Durable); }

} // namespace engine
