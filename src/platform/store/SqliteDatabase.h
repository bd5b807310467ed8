#pragma once

#include <memory>
#include <string>

#include "platform/store/SqliteStatement.h"

struct sqlite3;

namespace kv {

// A database file set up so that every committed statement is on disk when it returns:
// write-ahead journal with synchronous=FULL. Shared by the preference and credential stores.
class SqliteDatabase {
public:
    // What a file of ours holds: one table of these columns (comma-separated, in order),
    // made by the statement `create`.
    struct Schema {
        const char* table;
        const char* columns;
        const char* create;
    };
    // Null plus a one-line reason when the file cannot be used as a writable, intact database
    // of `schema`. Every check runs before anything is written: the file and its journal files
    // must be regular, writable files (or absent in a writable folder), not symlinks; a
    // database with other tables, or with the table in other columns, is someone else's. A new
    // file is made whole under a temporary name and put in place with its table, so a file
    // without the table (an empty one, say) stands for lost progress and is refused.
    static std::unique_ptr<SqliteDatabase> open(const std::string& path, const Schema& schema, std::string& error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Fixed statement text only (schema, pragmas); values go through prepare() and bind.
    bool exec(const char* sql, std::string& error);
    // A statement that failed to prepare reports prepared() == false; errorMessage() says why.
    SqliteStatement prepare(const char* sql);
    std::string errorMessage() const;
    // An explicit transaction is open.
    bool inTransaction() const;

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    static std::unique_ptr<SqliteDatabase> connect(const std::string& path, int flags, std::string& error);
    static bool createWhole(const std::string& path, const Schema& schema, std::string& error);

    // The file holds no table but schema's, in schema's columns (or none at all).
    bool holdsOnly(const Schema& schema, std::string& error);
    bool holdsTable(const Schema& schema);
    // First column of the first row of a fixed query, e.g. a pragma's answer.
    bool queryText(const char* sql, std::string& answer, std::string& error);

    sqlite3* db_;
};

}  // namespace kv
