#pragma once
// One prepared SQLite statement that finalises itself. Everything that comes from outside (keys, values)
// goes in through Bind, never into the SQL text.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlStatement {
public:
    // A statement that failed to prepare stays usable: Step() then reports the prepare error.
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Parameters count from 1 (?1, ?2...).
    SqlStatement& Bind(int index, std::string_view text);
    SqlStatement& Bind(int index, int64_t value);

    // SQLITE_ROW, SQLITE_DONE or the (extended) error code of the prepare, a bind or the step.
    int Step();
    // Steps to the end; true when the statement completed.
    bool Run();

    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    // Text with its exact length, so embedded NUL bytes survive.
    std::string ColumnText(int column) const;

    // The last error of the connection, for log lines.
    std::string Error() const;
    int ResultCode() const { return rc_; }

    // Runs fixed SQL that takes no parameters; true when it completed.
    static bool Exec(sqlite3* db, const char* sql);

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

} // namespace engine
