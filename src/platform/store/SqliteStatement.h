#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kv {

// The reason SQLite gives for a failure, told plainly when the disk is full: SQLite reports a
// full disk met while growing its shared-memory or journal file as a mere "disk I/O error".
std::string storeErrorText(const std::string& message, int extendedCode, int systemErrno);
// The same, of the last failure on a connection.
std::string storeErrorText(sqlite3* db);

// One prepared statement. Values only ever reach SQL through the bind calls.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return stmt_ != nullptr; }

    // Indexes start at 1. A failed bind is remembered so the statement will not run with a
    // parameter silently left NULL.
    void bindInt64(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, std::string_view value);
    void bindBlob(int index, const void* data, std::size_t size);

    // Raw sqlite3_step result (SQLITE_ROW, SQLITE_DONE or an error code).
    int step();
    // Runs a statement that returns no rows, then resets it; true once it has completed.
    // On false, error() says why.
    bool execute();
    const std::string& error() const { return error_; }
    // Ready for new bindings and another run.
    void reset();

    int columnType(int index) const;
    std::int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    std::string columnBytes(int index) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool bindFailed_ = false;
    std::string error_;

    void noteBind(int rc);
    void noteCommitted();
};

}  // namespace kv
