/*
 * Keeps preferences in one SQLite table, a row per key. open gets the database ready, compiles the
 * two write statements once and has load hand every readable row to the base class through adopt.
 * After that, persist and persistRemoval rebind those same statements for each change. Each change
 * commits on its own unless beginBatch has opened a transaction, which commitBatch or
 * rollbackBatch then ends.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace kv {

namespace {

// Stored in the kind column; values of the file format, never renumber.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

// Serves both to make a new file and, through IF NOT EXISTS, as a harmless repeat on each open.
// The value column has no declared type, so SQLite converts nothing and decodeRow finds the
// storage class that persist bound. Column names and order must match the list passed to
// SqliteDatabase::open, or existing files are refused.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";

// A row that this build could not have written (unknown kind, wrong storage class, integer out
// of range) reads as a missing key rather than as a made-up value.
std::optional<PreferenceValue> decodeRow(const SqliteStatement& row) {
    // Column numbers follow load's SELECT: 0 is key, 1 is kind, 2 is value.
    const std::int64_t kind = row.columnInt64(1);
    const int type = row.columnType(2);
    if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
        const std::int64_t v = row.columnInt64(2);
        // Checked before narrowing: 2147483648 is one past the largest 32-bit int and would
        // otherwise turn into a different number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return PreferenceValue(static_cast<int>(v));
    }
    if (kind == static_cast<int>(Kind::Float)) {
        // persist widened the float to a double, which is exact, so narrowing it again gives back
        // the same float.
        if (type == SQLITE_FLOAT) return PreferenceValue(static_cast<float>(row.columnDouble(2)));
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
        return std::nullopt;
    }
    if (kind == static_cast<int>(Kind::Text) && type == SQLITE_TEXT)
        return PreferenceValue(row.columnBytes(2));
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path,
                                                                   std::string& error) {
    const std::string prefix = "cannot open preference store " + path + ": ";
    std::string reason;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, {"preferences", "key,kind,value", kSchema}, reason);
    if (!db || !db->exec(kSchema, reason)) {
        error = prefix + reason;
        return nullptr;
    }
    // These can only be prepared once the table exists. Since key is the primary key, OR REPLACE
    // makes a second set of the same key overwrite its row instead of failing.
    SqliteStatement upsert =
        db->prepare("INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
    SqliteStatement remove = db->prepare("DELETE FROM preferences WHERE key = ?1");
    if (!upsert.prepared() || !remove.prepared()) {
        error = prefix + db->errorMessage();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(std::move(db), std::move(upsert), std::move(remove)));
    if (!store->load(reason)) {
        error = prefix + reason;
        return nullptr;
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<SqliteDatabase> db,
                                             SqliteStatement upsert, SqliteStatement remove)
    : db_(std::move(db)), upsert_(std::move(upsert)), remove_(std::move(remove)) {}

bool SqlitePreferenceStore::load(std::string& error) {
    SqliteStatement rows = db_->prepare("SELECT key, kind, value FROM preferences");
    if (!rows.prepared()) {
        error = db_->errorMessage();
        return false;
    }
    int rc;
    // A row that decodeRow rejects is skipped but stays in the file until its key is written or
    // deleted.
    while ((rc = rows.step()) == SQLITE_ROW) {
        if (std::optional<PreferenceValue> value = decodeRow(rows))
            adopt(rows.columnBytes(0), std::move(*value));
    }
    // The loop also ends on a read error. Only SQLITE_DONE proves that all rows were seen;
    // anything else fails the open, so that a partly read store does not pass off saved keys as
    // missing.
    if (rc != SQLITE_DONE) {
        error = db_->errorMessage();
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::persist(const std::string& key, const PreferenceValue& value,
                                    std::string& error) {
    upsert_.bindText(1, key);
    if (const int* i = std::get_if<int>(&value)) {
        upsert_.bindInt64(2, static_cast<int>(Kind::Int));
        upsert_.bindInt64(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        upsert_.bindInt64(2, static_cast<int>(Kind::Float));
        upsert_.bindDouble(3, *f);
    } else {
        // string is the only alternative left here. A type added to PreferenceValue needs its own
        // branch and Kind, or std::get throws.
        upsert_.bindInt64(2, static_cast<int>(Kind::Text));
        upsert_.bindText(3, std::get<std::string>(value));
    }
    if (upsert_.execute()) return true;
    error = upsert_.error();
    return false;
}

// Deleting a key that has no row still counts as success, since the statement runs to its end
// either way.
bool SqlitePreferenceStore::persistRemoval(const std::string& key, std::string& error) {
    remove_.bindText(1, key);
    if (remove_.execute()) return true;
    error = remove_.error();
    return false;
}

// IMMEDIATE takes the write lock at once, so a store held by another process is found out
// before the step's first write rather than at its commit.
bool SqlitePreferenceStore::beginBatch(std::string& error) {
    return db_->exec("BEGIN IMMEDIATE", error);
}

// Once COMMIT succeeds the connection is back in autocommit mode, which is how exec knows to
// report the whole step as one durable write.
bool SqlitePreferenceStore::commitBatch(std::string& error) {
    return db_->exec("COMMIT", error);
}

void SqlitePreferenceStore::rollbackBatch() {
    // A failed commit may already have ended the transaction.
    std::string ignored;
    if (db_->inTransaction()) db_->exec("ROLLBACK", ignored);
}

}  // namespace kv
