#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include "platform/store/DurableWrites.h"
#include "platform/store/StoreFaults.h"

namespace kv {

namespace {

// The game writes from its main thread; waiting longer for a lock would stall frames.
constexpr int kBusyTimeoutMs = 200;

// The check's report runs over many lines, headed by the name of the database checked.
std::string firstProblem(const std::string& report) {
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (report.compare(start, 3, "***") != 0) return report.substr(start, end - start);
        start = end + 1;
    }
    return report;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        StoreFaults::vfsName());
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        sqlite3_close_v2(raw);
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // SQLite silently falls back to reading only; a store that cannot keep writes must not open.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        error = "file is read-only";
        return nullptr;
    }

    // The journal pragma is the first statement that reads the file, so a file that is not a
    // database is reported here.
    std::string answer;
    if (!db->queryText("PRAGMA journal_mode=WAL", answer, error)) return nullptr;
    if (answer != "wal") {
        error = "write-ahead journal unavailable (journal mode " + answer + ")";
        return nullptr;
    }
    if (!db->exec("PRAGMA synchronous=FULL", error)) return nullptr;
    if (!db->queryText("PRAGMA quick_check", answer, error)) return nullptr;
    if (answer != "ok") {
        error = "database disk image is malformed (" + firstProblem(answer) + ")";
        return nullptr;
    }
    return db;
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(db_);
}

bool SqliteDatabase::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        // A commit, or a write outside a transaction.
        if (!inTransaction()) DurableWrites::committed();
        return true;
    }
    error = message ? message : errorMessage();
    sqlite3_free(message);
    return false;
}

SqliteStatement SqliteDatabase::prepare(const char* sql) {
    return SqliteStatement(db_, sql);
}

std::string SqliteDatabase::errorMessage() const {
    return sqlite3_errmsg(db_);
}

bool SqliteDatabase::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

bool SqliteDatabase::queryText(const char* sql, std::string& answer, std::string& error) {
    SqliteStatement stmt = prepare(sql);
    if (!stmt.prepared()) {
        error = errorMessage();
        return false;
    }
    const int rc = stmt.step();
    if (rc != SQLITE_ROW) {
        error = errorMessage();
        return false;
    }
    answer = stmt.columnBytes(0);
    return true;
}

}  // namespace kv
