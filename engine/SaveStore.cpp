#include "engine/SaveStore.h"

#include "engine/Log.h"
#include "engine/PlatformFolders.h"
#include "engine/SqlStatement.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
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

SaveStore::SaveStore(Application& app) : SaveStore(StoreFileFor(app.options())) {}

SaveStore::SaveStore(std::filesystem::path file) : file_(std::move(file)) { Open(); }

SaveStore::~SaveStore() { Close(); }

fs::path SaveStore::DefaultSaveDir() { return PlatformFolders::SaveDir(); }

void SaveStore::Open() {
    std::error_code ec;
    if (const fs::path dir = file_.parent_path(); !dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) Log::Error("save store: could not create the save folder {}: {}", dir.string(), ec.message());
    }
    fileExisted_ = fs::exists(file_, ec);

    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Damaged) {
        Close();
        MoveAside(reason);
        if (movedAsideTo_.empty()) return;
        result = TryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        Close();
        Log::Error("save store {} could not be opened ({}); nothing will be saved this run", file_.string(),
                   reason);
    }
}

SaveStore::OpenResult SaveStore::TryOpen(std::string& reason) {
    const auto fail = [&](int rc, std::string why) {
        reason = std::move(why);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Another process of the game (a second window, a tool) may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);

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

    // Write-ahead log with synchronous=FULL. In WAL mode a commit only counts once its last frame is in
    // the log, so a crash at any moment leaves the previous commit or the new one, never a mix; FULL syncs
    // the log at every commit, so a save that reported success also survives a power cut (NORMAL would
    // keep the file consistent but could lose the newest saves). Where WAL is unavailable SQLite keeps
    // its rollback journal, which with FULL gives the same guarantee.
    {
        SqlStatement mode(db_, "PRAGMA journal_mode=WAL");
        rc = mode.Step();
        if (rc != SQLITE_ROW) return fail(rc, mode.Error());
        if (const std::string m = mode.ColumnText(0); m != "wal")
            Log::Info("save store: write-ahead log unavailable, using journal mode {}", m);
    }
    if (!SqlStatement::Exec(db_, "PRAGMA synchronous=FULL"))
        return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));

    SqlStatement create(db_, "CREATE TABLE IF NOT EXISTS save_store (key TEXT PRIMARY KEY NOT NULL, "
                             "value TEXT NOT NULL)");
    if (!create.Run()) return fail(create.ResultCode(), create.Error());

    // A table of that name from something else (other columns) cannot be our store.
    SqlStatement read(db_, "SELECT key, value FROM save_store");
    while ((rc = read.Step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const bool layout = (rc & 0xff) == SQLITE_ERROR;
        return fail(layout ? SQLITE_CORRUPT : rc, (layout ? "unexpected table layout: " : "") + read.Error());
    }
    return OpenResult::Ok;
}

void SaveStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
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
    if (!db_) return false;
    SqlStatement st(db_, "SELECT 1 FROM save_store WHERE key = ?1");
    const int rc = st.Bind(1, key).Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Log::Error("save store: looking up {} failed: {}", key, st.Error());
    return rc == SQLITE_ROW;
}

std::optional<std::string> SaveStore::Load(const std::string& key) {
    if (!db_) return std::nullopt;
    SqlStatement st(db_, "SELECT value FROM save_store WHERE key = ?1");
    const int rc = st.Bind(1, key).Step();
    if (rc == SQLITE_ROW) return st.ColumnText(0);
    if (rc != SQLITE_DONE) Log::Error("save store: reading {} failed: {}", key, st.Error());
    return std::nullopt;
}

std::string SaveStore::Load(const std::string& key, const std::string& defaultValue) {
    return Load(key).value_or(defaultValue);
}

bool SaveStore::Save(const std::string& key, const std::string& jsonText) {
    if (!db_) {
        Log::Error("save store: no database, {} was not saved", key);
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
    return true;
}

bool SaveStore::Remove(const std::string& key) {
    if (!db_) {
        Log::Error("save store: no database, {} was not removed", key);
        return false;
    }
    SqlStatement st(db_, "DELETE FROM save_store WHERE key = ?1");
    if (!st.Bind(1, key).Run()) {
        Log::Error("save store: removing {} failed: {}", key, st.Error());
        return false;
    }
    return true;
}

} // namespace engine
