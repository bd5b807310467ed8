#include "SqliteDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <mutex>

namespace ksrv {
namespace {

constexpr int kBusyTimeoutMs = 10000;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    const int code = sqlite3_extended_errcode(db);
    const bool unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw DatabaseError(what + ": " + sqlite3_errmsg(db), unique);
}

void run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        const int code = sqlite3_extended_errcode(db);
        throw DatabaseError(std::string(sql) + ": " + text,
                            code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY);
    }
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql, const std::vector<SqlValue>& params) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            fail(db, "prepare");
        if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_)) {
            sqlite3_finalize(stmt_);
            throw DatabaseError("wrong number of parameters for: " + sql);
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (const auto* number = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(stmt_, index, *number);
            else if (const auto* text = std::get_if<std::string>(&params[i]))
                rc = sqlite3_bind_text(stmt_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(stmt_, index);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(stmt_);
                fail(db, "bind");
            }
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is ready.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, "step");
    }

    SqlRow row() const {
        SqlRow out;
        const int columns = sqlite3_column_count(stmt_);
        out.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_NULL: out.emplace_back(nullptr); break;
                case SQLITE_INTEGER: out.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, c))); break;
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
                    out.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(stmt_, c)));
                }
            }
        }
        return out;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteTransaction : public Transaction {
public:
    explicit SqliteTransaction(sqlite3* db) : db_(db) {}
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override {
        Statement statement(db_, sql, params);
        std::vector<SqlRow> rows;
        while (statement.step()) rows.push_back(statement.row());
        return rows;
    }
    std::int64_t execute(const std::string& sql, const std::vector<SqlValue>& params) override {
        Statement statement(db_, sql, params);
        while (statement.step()) {
        }
        return sqlite3_changes64(db_);
    }

private:
    sqlite3* db_;
};

// A new database file is the server's alone: 0600 (its write-ahead log and shared-memory
// files take the file's mode). A folder that is not there stays an error.
void createPrivately(const std::string& path) {
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

sqlite3* openConnection(const std::string& path, std::string& error) {
    createPrivately(path);
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    try {
        run(db, "PRAGMA journal_mode=WAL");
        run(db, "PRAGMA synchronous=NORMAL");
        run(db, "PRAGMA foreign_keys=ON");
    } catch (const DatabaseError& e) {
        error = "cannot open the database " + path + ": " + e.what();
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

class SqliteDatabase : public Database {
public:
    SqliteDatabase(std::string path, sqlite3* first) : path_(std::move(path)) { idle_.push_back(first); }
    ~SqliteDatabase() override {
        for (sqlite3* db : idle_) sqlite3_close(db);
    }

    void transaction(const std::function<void(Transaction&)>& fn) override {
        Lease lease(*this);
        run(lease.db, "BEGIN IMMEDIATE");
        try {
            SqliteTransaction tx(lease.db);
            fn(tx);
            run(lease.db, "COMMIT");
        } catch (...) {
            sqlite3_exec(lease.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    void migrate(const std::vector<std::pair<int, std::vector<std::string>>>& steps) override {
        transaction([&](Transaction& tx) {
            tx.execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
            const auto rows = tx.query("SELECT MAX(version) FROM schema_version");
            std::int64_t current = rows.empty() || isNull(rows[0][0]) ? 0 : numberOf(rows[0][0]);
            for (const auto& [version, statements] : steps) {
                if (version <= current) continue;
                for (const auto& sql : statements) tx.execute(sql);
                tx.execute("DELETE FROM schema_version");
                tx.execute("INSERT INTO schema_version (version) VALUES (?)", {std::int64_t{version}});
                current = version;
            }
        });
    }

    bool ping() override {
        try {
            Lease lease(*this);
            SqliteTransaction connection(lease.db);
            Transaction& tx = connection;
            return !tx.query("SELECT 1").empty();
        } catch (const std::exception&) {
            return false;
        }
    }

    std::string engine() const override { return "sqlite"; }

private:
    struct Lease {
        explicit Lease(SqliteDatabase& owner) : owner(owner), db(owner.acquire()) {}
        ~Lease() { owner.release(db); }
        SqliteDatabase& owner;
        sqlite3* db;
    };

    sqlite3* acquire() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                sqlite3* db = idle_.back();
                idle_.pop_back();
                return db;
            }
        }
        std::string error;
        sqlite3* db = openConnection(path_, error);
        if (!db) throw DatabaseError(error);
        return db;
    }

    void release(sqlite3* db) {
        std::lock_guard lock(mutex_);
        idle_.push_back(db);
    }

    std::string path_;
    std::mutex mutex_;
    std::vector<sqlite3*> idle_;
};

}  // namespace

std::unique_ptr<Database> openSqlite(const std::string& path, std::string& error) {
    sqlite3* first = openConnection(path, error);
    if (!first) return nullptr;
    return std::make_unique<SqliteDatabase>(path, first);
}

}  // namespace ksrv
