/*
 * Owns one prepared SQLite statement and turns its failures into text. The bind methods return
 * nothing: the first failure is remembered and makes step or execute refuse to run, so no row is
 * written with a parameter that failed to bind. step hands out rows one at a time for the column
 * readers, while execute runs a write to its end and resets it for reuse. Both report a write that
 * has committed to DurableWrites.
 */
#include "platform/store/SqliteStatement.h"

#include <cerrno>
#include "platform/store/DurableWrites.h"

#include <sqlite3.h>

#include <utility>

namespace kv {

std::string storeErrorText(const std::string& message, int extendedCode, int systemErrno) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR. An exhausted disk quota is worded like a full disk.
    const bool ioError = (extendedCode & 0xff) == SQLITE_IOERR || (extendedCode & 0xff) == SQLITE_FULL;
    if (ioError && (systemErrno == ENOSPC || systemErrno == EDQUOT)) return "database or disk is full (no space left on device)";
    return message;
}

std::string storeErrorText(sqlite3* db) {
    return storeErrorText(sqlite3_errmsg(db), sqlite3_extended_errcode(db), sqlite3_system_errno(db));
}

// On failure stmt_ stays null; the reason must be read from the connection before another call on
// it replaces it.
SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

// The source is left with a null handle, which sqlite3_finalize ignores, so the statement is
// finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)),
      bindFailed_(other.bindFailed_),
      error_(std::move(other.error_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        bindFailed_ = other.bindFailed_;
        error_ = std::move(other.error_);
    }
    return *this;
}

void SqliteStatement::bindInt64(int index, std::int64_t value) {
    noteBind(sqlite3_bind_int64(stmt_, index, value));
}

void SqliteStatement::bindDouble(int index, double value) {
    noteBind(sqlite3_bind_double(stmt_, index, value));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer need only last for this
// call.
void SqliteStatement::bindText(int index, std::string_view value) {
    noteBind(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8));
}

void SqliteStatement::bindBlob(int index, const void* data, std::size_t size) {
    noteBind(sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_TRANSIENT));
}

int SqliteStatement::step() {
    // Neither SQLITE_ROW nor SQLITE_DONE, so a row loop stops and its check for SQLITE_DONE sees a
    // failure.
    if (bindFailed_) return SQLITE_MISUSE;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) noteCommitted();
    return rc;
}

// A write outside an explicit transaction commits on its own.
void SqliteStatement::noteCommitted() {
    // Finished queries come here too, hence the read-only test. Inside an explicit transaction
    // autocommit is off, and the later COMMIT is what counts.
    if (!sqlite3_stmt_readonly(stmt_) && sqlite3_get_autocommit(sqlite3_db_handle(stmt_)))
        DurableWrites::committed();
}

void SqliteStatement::noteBind(int rc) {
    if (rc != SQLITE_OK && !bindFailed_) {
        bindFailed_ = true;
        error_ = sqlite3_errstr(rc);
    }
}

bool SqliteStatement::execute() {
    bool done = false;
    if (!bindFailed_) {
        done = sqlite3_step(stmt_) == SQLITE_DONE;
        if (done) noteCommitted();
        else error_ = storeErrorText(sqlite3_db_handle(stmt_));
    }
    // Runs after failures as well, so the next use starts without old bindings or a bind failure;
    // error_ survives it for the caller to read.
    reset();
    return done;
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    bindFailed_ = false;
}

int SqliteStatement::columnType(int index) const {
    return sqlite3_column_type(stmt_, index);
}

std::int64_t SqliteStatement::columnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double SqliteStatement::columnDouble(int index) const {
    return sqlite3_column_double(stmt_, index);
}

std::string SqliteStatement::columnBytes(int index) const {
    // SQLite gives a null pointer for NULL and for a zero-length blob; both become an empty
    // string. Taking the length from SQLite keeps embedded zero bytes.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
    const int size = sqlite3_column_bytes(stmt_, index);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace kv
