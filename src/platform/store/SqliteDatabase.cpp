#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/store/DurableWrites.h"
#include "platform/store/NewFiles.h"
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

// A file SQLite will write: a regular, writable file, or none in a folder that takes new files.
bool writableFile(const std::string& path, bool mayBeAbsent, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (!mayBeAbsent) return true;
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (folder.empty()) folder = ".";
        if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
        error = "cannot create " + path + ": its folder is not writable";
        return false;
    }
    if (S_ISLNK(st.st_mode)) error = path + " is a symlink";
    else if (!S_ISREG(st.st_mode)) error = path + " is not a regular file";
    else if (::access(path.c_str(), R_OK | W_OK) != 0) error = "cannot write " + path;
    else return true;
    return false;
}

bool filesUsable(const std::string& path, std::string& error) {
    if (!writableFile(path, true, error)) return false;
    for (const char* journal : {"-wal", "-shm", "-journal"})
        if (!writableFile(path + journal, true, error)) return false;
    return true;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::connect(const std::string& path, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, StoreFaults::vfsName());
    if (rc != SQLITE_OK) {
        error = raw ? storeErrorText(raw) : sqlite3_errstr(rc);
        sqlite3_close_v2(raw);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(raw));
}

// Made whole under the temporary name, its table in the main file (written through a rollback
// journal, then switched to the write-ahead one), and only then put in place: no crash leaves
// an empty or a table-less file under `path`.
bool SqliteDatabase::createWhole(const std::string& path, const Schema& schema, std::string& error) {
    const std::string temp = NewFiles::temporaryName(path);
    for (const char* part : {"", "-wal", "-shm", "-journal"}) ::unlink((temp + part).c_str());
    bool made = false;
    {
        std::unique_ptr<SqliteDatabase> db =
            connect(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, error);
        std::string answer;
        made = db && db->exec("PRAGMA synchronous=FULL", error) && db->exec(schema.create, error) &&
               db->queryText("PRAGMA journal_mode=WAL", answer, error);
        if (made && answer != "wal") {
            error = "write-ahead journal unavailable (journal mode " + answer + ")";
            made = false;
        }
    }
    struct stat wal {};
    if (made && ::stat((temp + "-wal").c_str(), &wal) == 0 && wal.st_size > 0) {
        error = "cannot write " + temp + " whole";
        made = false;
    }
    if (made && !NewFiles::place(temp, path) && errno != EEXIST) {  // EEXIST: another start made it first
        error = "cannot create " + path + ": " + std::strerror(errno);
        made = false;
    }
    for (const char* part : {"", "-wal", "-shm", "-journal"}) ::unlink((temp + part).c_str());
    return made;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, const Schema& schema, std::string& error) {
    if (!filesUsable(path, error)) return nullptr;
    NewFiles::removeOrphans(path);
    struct stat st {};
    const bool isNew = ::lstat(path.c_str(), &st) != 0;
    if (isNew && !createWhole(path, schema, error)) return nullptr;
    // Never made here: a file that vanished meanwhile is not replaced by an empty one.
    std::unique_ptr<SqliteDatabase> db = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, error);
    if (!db) return nullptr;
    // SQLite silently falls back to reading only; a store that cannot keep writes must not open.
    if (sqlite3_db_readonly(db->db_, "main") == 1) {
        error = "file is read-only";
        return nullptr;
    }

    // The first read: a file that is not a database is reported here, and another program's
    // database is refused before the journal pragma rewrites its header.
    std::string answer;
    if (!db->queryText("SELECT count(*) FROM sqlite_master", answer, error)) return nullptr;
    if (!db->holdsOnly(schema, error)) return nullptr;
    if (!db->holdsTable(schema)) {
        // The game makes its files with their table in them, so this one's progress was lost:
        // the file emptied or cut short outside the game, or its -wal journal gone.
        error = std::string(st.st_size == 0 && !isNew ? "it is empty (0 bytes)" : "it holds no saved data") +
                ": whatever it held is lost; move it away to start afresh, or put back a copy of it";
        return nullptr;
    }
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

bool SqliteDatabase::holdsOnly(const Schema& schema, std::string& error) {
    SqliteStatement tables = prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!tables.prepared()) {
        error = errorMessage();
        return false;
    }
    std::string others;
    bool ours = false;
    int rc;
    while ((rc = tables.step()) == SQLITE_ROW) {
        const std::string name = tables.columnBytes(0);
        if (name == schema.table) ours = true;
        else others += (others.empty() ? "" : ", ") + name;
    }
    if (rc != SQLITE_DONE) {
        error = errorMessage();
        return false;
    }
    if (!others.empty()) {
        error = "not a file of this game (it holds the tables " + others + ")";
        return false;
    }
    if (!ours) return true;  // a new file
    SqliteStatement columns = prepare("SELECT name FROM pragma_table_info(?1)");
    columns.bindText(1, schema.table);
    std::string found;
    while ((rc = columns.step()) == SQLITE_ROW) found += (found.empty() ? "" : ",") + columns.columnBytes(0);
    if (rc != SQLITE_DONE) {
        error = errorMessage();
        return false;
    }
    if (found != schema.columns) {
        error = std::string("not a file of this game (its table ") + schema.table + " has the columns " + found + ")";
        return false;
    }
    return true;
}

bool SqliteDatabase::holdsTable(const Schema& schema) {
    SqliteStatement table = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    table.bindText(1, schema.table);
    return table.prepared() && table.step() == SQLITE_ROW;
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
    error = storeErrorText(message ? message : sqlite3_errmsg(db_), sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
    sqlite3_free(message);
    return false;
}

SqliteStatement SqliteDatabase::prepare(const char* sql) {
    return SqliteStatement(db_, sql);
}

std::string SqliteDatabase::errorMessage() const {
    return storeErrorText(db_);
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
