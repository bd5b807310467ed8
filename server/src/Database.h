#pragma once
// One storage interface for the server, with an engine per kind of database.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ksrv {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

struct DatabaseError : std::runtime_error {
    DatabaseError(const std::string& what, bool uniqueViolation = false);
    bool uniqueViolation;
};

// A statement that fails fails its whole transaction, on every engine: the statements after
// it are refused, and the transaction rolls back even when the caller caught the error.
class Transaction {
public:
    virtual ~Transaction() = default;
    // '?' placeholders, bound in order; every value goes in as a parameter.
    std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params = {});
    std::int64_t execute(const std::string& sql, const std::vector<SqlValue>& params = {});  // rows changed
    // What an engine calls before it commits.
    void throwIfFailed() const;

protected:
    virtual std::vector<SqlRow> runQuery(const std::string& sql, const std::vector<SqlValue>& params) = 0;
    virtual std::int64_t runExecute(const std::string& sql, const std::vector<SqlValue>& params) = 0;

private:
    template <typename Run>
    auto guarded(Run run);
    bool failed_ = false;
};

class Database {  // thread-safe: each call takes a connection of its own from a pool
public:
    virtual ~Database() = default;
    // Runs fn in one transaction; commits when it returns, rolls back when it throws.
    virtual void transaction(const std::function<void(Transaction&)>& fn) = 0;
    // The same for work that only reads: on SQLite it takes no write lock.
    virtual void read(const std::function<void(Transaction&)>& fn) { transaction(fn); }
    // The same for bookkeeping whose commit need not wait for the disk (counts of failed
    // log-ins): the rows it holds are let go as soon as it is done, and a crash of the
    // database machine may lose what it wrote in its last moments, nothing else. SQLite's
    // commits never wait for the disk (synchronous=NORMAL), so there it is a transaction.
    virtual void bookkeeping(const std::function<void(Transaction&)>& fn) { transaction(fn); }
    // Runs the schema migrations once per database, safely when several servers start together.
    virtual void migrate(const std::vector<std::pair<int, std::vector<std::string>>>& steps) = 0;
    virtual bool ping() = 0;
    virtual std::string engine() const = 0;  // "sqlite" or "postgresql"
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is a SQLite file path.
// connections: how many a PostgreSQL pool may hold at once (one per request thread).
std::unique_ptr<Database> openDatabase(const std::string& where, std::string& error, int connections = 8);

// Reading a cell: text, a number, or a null.
std::string textOf(const SqlValue& value);
std::int64_t numberOf(const SqlValue& value);
bool isNull(const SqlValue& value);

}  // namespace ksrv
