/*
 * Keeps the whole preferences table as a typed map in memory. Construction fills the map from the
 * store's database, and from then on reads and changes touch only the map, with changes setting a
 * dirty flag. Save does nothing while that flag is clear; otherwise it replaces the table's rows
 * with the map and clears the flag once the commit has succeeded. The store is held by reference,
 * so it must outlive this object.
 */
#include "engine/Preferences.h"

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/SqlStatement.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// How each kind of value sits in the table. A float is kept as its 32 bits in an integer column: SQLite
// turns a NaN into NULL, and the bits give back exactly the float that was set, -0 and infinities too.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

bool InRange(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

bool CreateTable(sqlite3* db) {
    if (SqlStatement::Exec(db, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, "
                               "type TEXT NOT NULL, value NOT NULL)"))
        return true;
    Log::Error("preferences: could not create their table: {}", sqlite3_errmsg(db));
    return false;
}

// A step that fails counts as no table, so loading then leaves the map empty.
bool HasTable(sqlite3* db) {
    SqlStatement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
    return st.Step() == SQLITE_ROW;
}

} // namespace

Preferences::Preferences(Application& app) : Preferences(app.GetService<SaveStore>()) {}

Preferences::Preferences(SaveStore& store) : store_(store) { LoadAll(); }

void Preferences::LoadAll() {
    sqlite3* db = store_.db();
    if (!db) return;  // the store has said why
    // A store that can only be read has the table or not; one that can be written gets it now.
    if (store_.isWritable() ? !CreateTable(db) : !HasTable(db)) return;
    SqlStatement st(db, "SELECT key, type, value FROM preferences");
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        std::string key = st.ColumnText(0);
        const std::string type = st.ColumnText(1);
        const int column = st.ColumnType(2);
        // Read ahead of the type check, but used only in the branches that have found an integer
        // column.
        const int64_t number = st.ColumnInt(2);
        // The declared type, the column's storage class and the range must all agree. An "int" row
        // holding 3000000000 exceeds 2147483647 and is skipped with a warning, while a "float" row
        // holding 1065353216 (0x3F800000) loads as 1.0f. A skipped row never enters the map, so
        // the next Save that writes removes it from the table.
        if (type == kInt && column == SQLITE_INTEGER &&
            InRange(number, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
            values_.emplace(std::move(key), static_cast<int>(number));
        else if (type == kFloat && column == SQLITE_INTEGER &&
                 InRange(number, 0, std::numeric_limits<uint32_t>::max()))
            values_.emplace(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number)));
        else if (type == kString && column == SQLITE_TEXT)
            values_.emplace(std::move(key), st.ColumnText(2));
        else
            Log::Warn("preferences: ignoring {}, a stored {} that does not read as one", key, type);
    }
    if (rc != SQLITE_DONE) Log::Error("preferences: reading them failed: {}", st.Error());
}

// The match is on the exact type, with no conversion: after SetInt("x", 3), GetFloat("x", 1)
// returns 1, not 3.
template <class T>
T Preferences::Get(const std::string& key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }

float Preferences::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

// Marks the map dirty even when the new value equals the old one.
void Preferences::Set(const std::string& key, Value value) {
    values_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

// Dirty even if the map was already empty, so that Save also clears rows which loading had
// skipped.
void Preferences::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    if (!dirty_) return true;
    sqlite3* db = store_.db();
    if (!store_.isWritable()) {
        Log::Error("preferences: {}, they were not saved", db ? "the store is read-only" : "no database");
        return false;
    }
    // Needed again here: the store may have been read-only or without a database at loading and
    // have become writable since.
    if (!CreateTable(db)) return false;
    // The table is rewritten as a whole inside one transaction: a crash keeps the old set or the new one.
    std::string failure;
    // Takes the error text at the moment of failure, because the ROLLBACK runs before the message
    // is logged and could replace it.
    const auto step = [&](SqlStatement& st, const std::string& what) {
        if (st.Run()) return true;
        failure = what + ": " + st.Error();
        return false;
    };
    // IMMEDIATE asks for the write lock now, so a competing writer shows up here, before there is
    // anything to roll back.
    SqlStatement begin(db, "BEGIN IMMEDIATE");
    if (!step(begin, "begin")) {
        Log::Error("preferences: saving failed at {}", failure);
        return false;
    }
    bool ok = true;
    {
        SqlStatement clear(db, "DELETE FROM preferences");
        ok = step(clear, "clearing");
    }
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
        SqlStatement insert(db, "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
        insert.Bind(1, it->first);
        // The bits pass through uint32_t so that the stored number is never negative, as LoadAll
        // requires: -0.0f becomes 2147483648.
        if (const int* i = std::get_if<int>(&it->second))
            insert.Bind(2, kInt).Bind(3, int64_t{*i});
        else if (const float* f = std::get_if<float>(&it->second))
            insert.Bind(2, kFloat).Bind(3, int64_t{std::bit_cast<uint32_t>(*f)});
        else
            insert.Bind(2, kString).Bind(3, std::get<std::string>(it->second));
        ok = step(insert, "writing " + it->first);
    }
    if (ok) {
        SqlStatement commit(db, "COMMIT");
        ok = step(commit, "commit");
    }
    if (!ok) {
        SqlStatement::Exec(db, "ROLLBACK");
        Log::Error("preferences: saving failed at {}", failure);
        return false;
    }
    // Reached only after the commit; each failure path returns with the flag still set, which is
    // what makes a later Save try again.
    dirty_ = false;
    return true;
}

// Save clears the flag, so it is read beforehand; without changes the extra durable commit is
// skipped.
void Preferences::OnApplicationQuit() {
    // The store has had its quit commit already; this write is made as safe as that one.
    const bool wrote = dirty_;
    if (Save() && wrote) store_.Commit(SaveStore::Durability::Durable);
}

} // namespace engine
