#include "SqliteDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ksrv {
namespace {

// How long SQLite waits for another connection's lock before it reports the database as busy.
constexpr int kBusyTimeoutMs = 10000;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    const int code = sqlite3_extended_errcode(db);
    // The flag lets callers tell a duplicate key from other failures without reading the message.
    const bool unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw DatabaseError(what + ": " + sqlite3_errmsg(db), unique);
}

void run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        // sqlite3_exec allocates the message and leaves freeing it to the caller, hence the copy
        // just before.
        sqlite3_free(message);
        const int code = sqlite3_extended_errcode(db);
        throw DatabaseError(std::string(sql) + ": " + text,
                            code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY);
    }
}

// A connection and its prepared statements, each made once and kept for the next use.
struct Connection {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    ~Connection() {
        for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
};

// A cached statement bound for one use; it is reset and unbound when done.
class Statement {
public:
    Statement(Connection& connection, const std::string& sql, const std::vector<SqlValue>& params)
        : db_(connection.db) {
        auto found = connection.statements.find(sql);
        if (found == connection.statements.end()) {
            sqlite3_stmt* made = nullptr;
            if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &made,
                                   nullptr) != SQLITE_OK)
                fail(db_, "prepare");
            found = connection.statements.emplace(sql, made).first;
        }
        stmt_ = found->second;
        if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_))
            throw DatabaseError("wrong number of parameters for: " + sql);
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
                done();
                fail(db_, "bind");
            }
        }
    }
    ~Statement() { done(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is ready.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, "step");
    }

    // Valid only after step() returned true, and before the next step.
    SqlRow row() const {
        SqlRow out;
        const int columns = sqlite3_column_count(stmt_);
        out.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_NULL: out.emplace_back(nullptr); break;
                case SQLITE_INTEGER: out.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, c))); break;
                // Floating-point numbers and blobs come back as text too. The text is fetched
                // before its size, since fetching can convert the value and change the byte count.
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
                    out.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(stmt_, c)));
                }
            }
        }
        return out;
    }

private:
    void done() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteTransaction : public Transaction {
public:
    explicit SqliteTransaction(Connection& connection) : connection_(connection) {}
    std::vector<SqlRow> runQuery(const std::string& sql, const std::vector<SqlValue>& params) override {
        Statement statement(connection_, sql, params);
        std::vector<SqlRow> rows;
        while (statement.step()) rows.push_back(statement.row());
        return rows;
    }
    std::int64_t runExecute(const std::string& sql, const std::vector<SqlValue>& params) override {
        Statement statement(connection_, sql, params);
        while (statement.step()) {
        }
        return sqlite3_changes64(connection_.db);
    }

private:
    Connection& connection_;
};

// A new database file is the server's alone: 0600 (its write-ahead log and shared-memory
// files take the file's mode). A folder that is not there stays an error.
void createPrivately(const std::string& path) {
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

std::unique_ptr<Connection> openConnection(const std::string& path, std::string& error) {
    createPrivately(path);
    auto connection = std::make_unique<Connection>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &connection->db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the database " + path + ": " +
                (connection->db ? sqlite3_errmsg(connection->db) : "out of memory");
        return nullptr;
    }
    sqlite3* db = connection->db;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    try {
        // Write-ahead log, synced at checkpoints: a crash of the server loses nothing; a
        // crash of the machine may lose the last commits, never the file's consistency.
        run(db, "PRAGMA journal_mode=WAL");
        run(db, "PRAGMA synchronous=NORMAL");
        run(db, "PRAGMA foreign_keys=ON");
        // Pages are read through a map of the file, not copied in by a call each: a board of
        // a million players is read at memory speed (the kernel's page cache holds it once
        // for every connection).
        run(db, "PRAGMA mmap_size=1073741824");
        // The log is copied into the file by the database's own checkpoint thread, never
        // by a commit that happens to pass its size (and would hold every writer meanwhile).
        run(db, "PRAGMA wal_autocheckpoint=0");
    } catch (const DatabaseError& e) {
        error = "cannot open the database " + path + ": " + e.what();
        return nullptr;
    }
    return connection;
}

class SqliteDatabase : public Database {
public:
    SqliteDatabase(std::string path, std::unique_ptr<Connection> first, std::unique_ptr<Connection> checkpoints)
        : path_(std::move(path)), checkpoints_(std::move(checkpoints)) {
        idle_.push_back(std::move(first));
        checkpointer_ = std::thread([this] { checkpointNow(); });
    }
    ~SqliteDatabase() override {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        stop_.notify_one();
        checkpointer_.join();
    }

    // One writer at a time in this process waits here, not in SQLite's sleeping busy
    // handler (which stays for writers of other processes on the same file).
    void transaction(const std::function<void(Transaction&)>& fn) override {
        Lease lease(*this);
        std::lock_guard writing(writer_);
        within(*lease, "BEGIN IMMEDIATE", fn);
    }

    // A deferred transaction: it reads a snapshot and takes no write lock.
    void read(const std::function<void(Transaction&)>& fn) override {
        Lease lease(*this);
        within(*lease, "BEGIN", fn);
    }

    // Steps have to come in rising order. At version 2, steps 1 and 2 are skipped while 3 and 4
    // run, and the table ends with 4. One transaction spans them all, so a failure undoes the
    // whole run.
    void migrate(const std::vector<std::pair<int, std::vector<std::string>>>& steps) override {
        transaction([&](Transaction& tx) {
            tx.execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
            const auto rows = tx.query("SELECT MAX(version) FROM schema_version");
            // MAX over an empty table gives one row holding NULL, which counts as version 0.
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
            SqliteTransaction connection(*lease);
            Transaction& tx = connection;
            return !tx.query("SELECT 1").empty();
        } catch (const std::exception&) {
            return false;
        }
    }

    std::string engine() const override { return "sqlite"; }

private:
    static void within(Connection& connection, const char* begin, const std::function<void(Transaction&)>& fn) {
        ksrv::run(connection.db, begin);
        try {
            SqliteTransaction tx(connection);
            fn(tx);
            tx.throwIfFailed();
            ksrv::run(connection.db, "COMMIT");
        } catch (...) {
            sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    class Lease {
    public:
        explicit Lease(SqliteDatabase& owner) : owner_(owner), connection_(owner.acquire()) {}
        ~Lease() { owner_.release(std::move(connection_)); }
        Connection& operator*() { return *connection_; }

    private:
        SqliteDatabase& owner_;
        std::unique_ptr<Connection> connection_;
    };

    std::unique_ptr<Connection> acquire() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        std::string error;
        auto connection = openConnection(path_, error);
        if (!connection) throw DatabaseError(error);
        return connection;
    }

    void release(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    // Twenty times a second, what the log holds is copied into the file (PASSIVE: it waits
    // for no reader and no writer, and takes what they leave it).
    void checkpointNow() {
        std::unique_lock lock(checkpointMutex_);
        while (!stop_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; }))
            sqlite3_wal_checkpoint_v2(checkpoints_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    std::string path_;
    std::mutex mutex_, writer_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::unique_ptr<Connection> checkpoints_;
    std::mutex checkpointMutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace

std::unique_ptr<Database> openSqlite(const std::string& path, std::string& error) {
    auto first = openConnection(path, error);
    if (!first) return nullptr;
    auto checkpoints = openConnection(path, error);
    if (!checkpoints) return nullptr;
    return std::make_unique<SqliteDatabase>(path, std::move(first), std::move(checkpoints));
}

}  // namespace ksrv
