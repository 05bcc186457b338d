/*
 * Wraps a prepared statement around one stored result code, rc_, which prepare, Bind and Step all
 * update. The first failure blocks later calls, so a chain such as Bind, Bind, Run needs a single
 * check at the end. Columns are to be read after Step returns SQLITE_ROW and before the next Step.
 */
#include "engine/SqlStatement.h"

#include <sqlite3.h>

namespace engine {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : db_(db) {
    rc_ = db ? sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
    if (rc_ == SQLITE_OK)
        rc_ = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, int64_t value) {
    if (rc_ == SQLITE_OK) rc_ = sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

int SqlStatement::Step() {
    // An earlier failure (prepare, bind, or a step that already ended) is sticky.
    if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) return rc_;
    // Not reached after SQLITE_DONE, where another sqlite3_step could run the statement again.
    rc_ = sqlite3_step(stmt_);
    return rc_;
}

bool SqlStatement::Run() {
    int rc;
    while ((rc = Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

int SqlStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

int64_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqlStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // Asked after the text, because fetching the text may convert the value and change its length.
    const int bytes = sqlite3_column_bytes(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

std::string SqlStatement::Error() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

bool SqlStatement::Exec(sqlite3* db, const char* sql) { return SqlStatement(db, sql).Run(); }

} // namespace engine
