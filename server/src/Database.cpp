/*
 * Holds the part of storage that does not depend on the engine: it picks the engine from the
 * address, stops a transaction after its first failed statement, and converts cells. Statements go
 * from query or execute through guarded to the engine's runQuery or runExecute.
 */
#include "Database.h"

#include "PostgresDatabase.h"
#include "SqliteDatabase.h"

namespace ksrv {

DatabaseError::DatabaseError(const std::string& what, bool uniqueViolation)
    : std::runtime_error(what), uniqueViolation(uniqueViolation) {}

void Transaction::throwIfFailed() const {
    if (failed_) throw DatabaseError("An earlier statement of this transaction failed.");
}

// Only a DatabaseError marks the transaction failed. The rethrow lets the caller react, but even
// if it swallows the error, later statements stop at throwIfFailed.
template <typename Run>
auto Transaction::guarded(Run run) {
    throwIfFailed();
    try {
        return run();
    } catch (const DatabaseError&) {
        failed_ = true;
        throw;
    }
}

std::vector<SqlRow> Transaction::query(const std::string& sql, const std::vector<SqlValue>& params) {
    return guarded([&] { return runQuery(sql, params); });
}

std::int64_t Transaction::execute(const std::string& sql, const std::vector<SqlValue>& params) {
    return guarded([&] { return runExecute(sql, params); });
}

std::string textOf(const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return {};
}

// Null reads as 0, so isNull is needed to tell them apart. Text that does not start with a number,
// or overflows 64 bits, raises a DatabaseError outside guarded, which leaves failed_ unset.
std::int64_t numberOf(const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) {
        try {
            return std::stoll(*text);
        } catch (const std::exception&) {
            throw DatabaseError("not a number: " + *text);
        }
    }
    return 0;
}

bool isNull(const SqlValue& value) { return std::holds_alternative<std::nullptr_t>(value); }

static bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The SQLite branch ignores connections.
std::unique_ptr<Database> openDatabase(const std::string& where, std::string& error, int connections) {
    if (startsWith(where, "postgresql://") || startsWith(where, "postgres://"))
        return PostgresDatabase::open(where, error, connections);
    if (where.empty()) {
        error = "no database given";
        return nullptr;
    }
    return openSqlite(where, error);
}

}  // namespace ksrv
