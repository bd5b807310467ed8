/*
 * Runs portable SQL on PostgreSQL over a bounded pool of libpq connections. A caller's function
 * gets a PgTransaction bound to one borrowed connection; within() opens the transaction, commits
 * it or rolls it back, and returns the connection. Result cells become SqlValue, and server errors
 * become DatabaseError with their text passed through scrub(). The idle list, the open count and
 * the lookup of statement maps are guarded by one mutex, while a borrowed connection is used by
 * its borrower alone until release().
 */
#include "PostgresDatabase.h"
#include <libpq-fe.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <unordered_map>

namespace ksrv {
namespace {

constexpr std::int64_t kMigrationLock = 0x6b6f7276616c6973;  // one lock for every server on a database
// The longest acquire() waits for a connection before its caller gets a DatabaseError.
constexpr auto kWaitForConnection = std::chrono::seconds(30);
// The fixed OIDs of PostgreSQL's built-in types, which libpq-fe.h does not define. cell() picks
// its conversion by them, and run() declares integer parameters with kInt8.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kBool = 16, kNumeric = 1700;

// libpq's messages end in a newline and may run over several lines: one line for a log.
std::string trimmed(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n' || c == '\t') {
            // No space is added at the start or after another one, so a newline followed by a tab
            // leaves a single space.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Decodes %XX and copies anything else unchanged: "a%40b" gives "a@b", while "50%" and "%zz" stay
// as they are.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int v = 0;
            auto [p, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
            // The pointer test refuses a half-valid pair: in "%4z" the parse succeeds but stops
            // after one digit.
            if (ec == std::errc() && p == s.data() + i + 3) {
                out += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Every form the password may take in the address, raw and decoded.
std::vector<std::string> secretsOf(const std::string& url) {
    std::vector<std::string> found;
    auto add = [&](const std::string& s) {
        if (s.empty()) return;
        found.push_back(s);
        if (auto d = percentDecoded(s); d != s && !d.empty()) found.push_back(d);
    };
    // The address is searched by hand as well as by libpq, because PQconninfoParse yields nothing
    // for an address it rejects, and open() has to report exactly that case.
    if (auto scheme = url.find("://"); scheme != std::string::npos) {
        std::string rest = url.substr(scheme + 3);
        std::string authority = rest.substr(0, rest.find_first_of("/?"));
        // The last '@' ends the user part, so a raw '@' in the password stays inside it; the first
        // ':' starts the password.
        if (auto at = authority.rfind('@'); at != std::string::npos) {
            std::string userinfo = authority.substr(0, at);
            if (auto colon = userinfo.find(':'); colon != std::string::npos) add(userinfo.substr(colon + 1));
        }
    }
    for (std::size_t pos = url.find("password="); pos != std::string::npos; pos = url.find("password=", pos + 1))
        add(url.substr(pos + 9, url.find_first_of("& ", pos + 9) - (pos + 9)));
    char* err = nullptr;
    if (PQconninfoOption* opts = PQconninfoParse(url.c_str(), &err)) {
        for (PQconninfoOption* o = opts; o->keyword; ++o)
            if (std::string(o->keyword) == "password" && o->val) add(o->val);
        PQconninfoFree(opts);
    }
    if (err) PQfreemem(err);
    // Longest first, so a password that holds another is hidden whole.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    return found;
}

// Turns one field into an SqlValue: NULL to nullptr, a boolean to 1 or 0, whole numbers to
// std::int64_t, the rest to text. It parses text because run() asks for results in text format.
SqlValue cell(const PGresult* res, int row, int col) {
    if (PQgetisnull(res, row, col)) return nullptr;
    const char* text = PQgetvalue(res, row, col);
    std::string value(text, PQgetlength(res, row, col));
    Oid type = PQftype(res, col);
    if (type == kBool) return std::int64_t{value == "t" ? 1 : 0};
    if (type == kInt8 || type == kInt2 || type == kInt4 || type == kOid || type == kNumeric) {
        // Sums of BIGINT come back as NUMERIC: whole numbers that fit are still integers.
        std::int64_t n = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // Both tests matter: 12.50 stops at the point and a number beyond 64 bits reports a range
        // error, so either one stays text.
        if (ec == std::errc() && p == value.data() + value.size()) return n;
    }
    return value;
}

// Statement names by their SQL and the types bound, for one connection.
using PreparedStatements = std::unordered_map<std::string, std::string>;

// Runs statements on a borrowed connection. It owns neither the connection nor the statement map,
// so it must not be used once within() has released them.
class PgTransaction : public Transaction {
public:
    PgTransaction(PGconn* conn, PreparedStatements* prepared, std::function<std::string(std::string)> scrub)
        : conn_(conn), prepared_(prepared), scrub_(std::move(scrub)) {}

    std::vector<SqlRow> runQuery(const std::string& sql, const std::vector<SqlValue>& params) override {
        PGresult* res = run(sql, params);
        std::vector<SqlRow> rows(PQntuples(res));
        int cols = PQnfields(res);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < cols; ++c) rows[r].push_back(cell(res, r, c));
        PQclear(res);
        return rows;
    }

    std::int64_t runExecute(const std::string& sql, const std::vector<SqlValue>& params) override {
        PGresult* res = run(sql, params);
        std::string changed = PQcmdTuples(res);
        PQclear(res);
        // PQcmdTuples gives an empty text for statements that count no rows, such as CREATE TABLE;
        // std::stoll would throw on it.
        return changed.empty() ? 0 : std::stoll(changed);
    }

    // A plain command (BEGIN, COMMIT, ...).
    void command(const char* sql) {
        // PQexec accepts several commands in one string, which bookkeeping() relies on;
        // PQexecParams takes just one.
        PGresult* res = PQexec(conn_, sql);
        check(res);
        PQclear(res);
    }

private:
    // A failed statement fails the whole transaction, which rolls back: no savepoint per
    // statement. Reads and writes are prepared once per connection; other statements
    // (the schema's) run as they come.
    PGresult* run(const std::string& sql, const std::vector<SqlValue>& params) {
        // text owns the digits that values points to, and it has its full size from the start so
        // those pointers stay valid. An entry left null in values is sent as SQL NULL.
        std::vector<std::string> text(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        std::vector<Oid> types(params.size(), 0);
        // A prepared statement has fixed parameter types, so the key is the SQL plus one letter
        // per parameter: the same SQL bound to a number and a text ends in "it", and to a number
        // and a null in "in".
        std::string key = sql;
        key += '\n';
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                text[i] = std::to_string(*n);
                // Integers are declared BIGINT. Text and null keep type 0, which lets the server
                // infer the type from where the placeholder stands.
                types[i] = kInt8;
                values[i] = text[i].c_str();
                key += 'i';
            } else if (auto* s = std::get_if<std::string>(&params[i])) {
                // libpq passes text up to its first NUL: refuse rather than store a cut value.
                if (s->find('\0') != std::string::npos)
                    throw DatabaseError("A text value holds a NUL character, which PostgreSQL cannot store.");
                values[i] = s->c_str();
                key += 't';
            } else {
                key += 'n';
            }
        }
        const int count = static_cast<int>(params.size());
        if (!prepared_ || !preparable(sql)) {
            PGresult* res = PQexecParams(conn_, numberPlaceholders(sql).c_str(), count, types.data(), values.data(),
                                         nullptr, nullptr, 0);
            check(res);
            return res;
        }
        auto found = prepared_->find(key);
        if (found == prepared_->end()) {
            // Names count up, so with four statements stored the next is k5. Entries are not
            // removed one by one, so a name is not given twice on a connection.
            const std::string name = "k" + std::to_string(prepared_->size() + 1);
            check(PQprepare(conn_, name.c_str(), numberPlaceholders(sql).c_str(), count, types.data()), true);
            // Recorded only after check() has passed, so a failed prepare leaves no name the
            // server does not know.
            found = prepared_->emplace(key, name).first;
        }
        PGresult* res = PQexecPrepared(conn_, found->second.c_str(), count, values.data(), nullptr, nullptr, 0);
        check(res);
        return res;
    }

    // Looks for an upper-case verb at the very first character. SQL that starts with a space or a
    // lower-case verb still runs, but unprepared.
    static bool preparable(const std::string& sql) {
        for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
            if (sql.rfind(verb, 0) == 0) return true;
        return false;
    }

    // Throws when the result is an error; `done` clears a good one too.
    void check(PGresult* res, bool done = false) {
        // libpq returns a null result when it could not build one at all; the message then comes
        // from the connection.
        ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            if (done) PQclear(res);
            return;
        }
        // The primary message only: the detail repeats the row's values (an e-mail
        // address, say), and the server logs unexpected errors.
        const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        std::string message = trimmed(primary ? primary : PQerrorMessage(conn_));
        if (message.empty()) message = "PostgreSQL lost the connection";
        if (state) message += std::string(" (SQLSTATE ") + state + ")";
        // 23505 is the SQLSTATE for a unique violation, passed on as a flag so callers can tell a
        // duplicate key from other failures.
        bool unique = state && std::string(state) == "23505";
        // primary and state point into the result, so the message and the flag have to be complete
        // before this call.
        PQclear(res);
        throw DatabaseError(scrub_(message), unique);
    }

    PGconn* conn_;
    PreparedStatements* prepared_;
    std::function<std::string(std::string)> scrub_;
};

}  // namespace

// Copies the SQL in one pass, taking quoted text and comments over as whole blocks: "a = ? AND b =
// '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2".
std::string numberPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    int next = 1;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (c == '\'' || c == '"') {  // a literal or a quoted name; a doubled quote stays inside
            std::size_t end = i + 1;
            // A quote closes only when the same quote does not follow. In 'it''s ?' the doubled
            // pair is stepped over as two characters, so the question mark stays inside. An
            // unclosed quote runs to the end.
            while (end < sql.size() && !(sql[end] == c && (end + 1 >= sql.size() || sql[end + 1] != c)))
                end += sql[end] == c ? 2 : 1;
            out.append(sql, i, end - i + 1);
            i = end;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            std::size_t end = sql.find('\n', i);
            // Each block leaves i on its last copied character, since the loop's own ++i moves
            // past it.
            if (end == std::string::npos) end = sql.size() - 1;
            out.append(sql, i, end - i + 1);
            i = end;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            std::size_t end = sql.find("*/", i + 2);
            end = end == std::string::npos ? sql.size() - 1 : end + 1;
            out.append(sql, i, end - i + 1);
            i = end;
        } else if (c == '?') {
            out += '$' + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

std::string describePostgresAddress(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return "(an address without a scheme)";
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find('?'));
    std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? "" : rest.substr(slash);
    std::string user;
    if (auto at = authority.rfind('@'); at != std::string::npos) {
        user = authority.substr(0, at);
        user = user.substr(0, user.find(':'));
        authority = authority.substr(at + 1);
    }
    return url.substr(0, scheme) + "://" + (user.empty() ? "" : user + "@") + authority + path;
}

// The secrets are read from url_, because url has been moved from by then. This needs url_ to be
// declared before secrets_ in the class. A pool size below 1 becomes 1, or acquire() could never
// open a connection.
PostgresDatabase::PostgresDatabase(std::string url, int poolSize)
    : url_(std::move(url)), secrets_(secretsOf(url_)), poolSize_(std::max(1, poolSize)) {}

// Closes the idle connections only, so transactions must have ended before the pool is destroyed.
PostgresDatabase::~PostgresDatabase() {
    for (PGconn* c : idle_) PQfinish(c);
}

// Parses first, so a malformed address is reported without a connection attempt. The test
// connection then becomes the pool's first one; no lock is needed while no other thread can reach
// db.
std::unique_ptr<PostgresDatabase> PostgresDatabase::open(const std::string& url, std::string& error, int poolSize) {
    std::unique_ptr<PostgresDatabase> db(new PostgresDatabase(url, poolSize));
    char* parseError = nullptr;
    PQconninfoOption* opts = PQconninfoParse(url.c_str(), &parseError);
    if (!opts) {
        error = "The PostgreSQL address " + describePostgresAddress(url) + " is not valid: " +
                db->scrub(trimmed(parseError ? parseError : "it cannot be read"));
        if (parseError) PQfreemem(parseError);
        return nullptr;
    }
    PQconninfoFree(opts);
    PGconn* conn = db->connect(error);
    if (!conn) return nullptr;
    db->idle_.push_back(conn);
    db->open_ = 1;
    return db;
}

std::string PostgresDatabase::scrub(std::string message) const {
    for (const std::string& secret : secrets_)
        for (std::size_t pos; (pos = message.find(secret)) != std::string::npos;) message.replace(pos, secret.size(), "***");
    return message;
}

PGconn* PostgresDatabase::connect(std::string& error) {
    // The address's own settings win over these defaults.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "korvalis-server", url_.c_str(), nullptr};
    // The final 1 lets libpq expand dbname as a full connection string. Later entries override
    // earlier ones, so url_ has to follow the defaults.
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (conn && PQstatus(conn) == CONNECTION_OK) {
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);  // "already exists, skipping" and such
        PQclear(PQexec(conn, "SET client_encoding TO 'UTF8'"));
        return conn;
    }
    error = "Can't connect to the PostgreSQL database " + describePostgresAddress(url_) + ": " +
            scrub(trimmed(conn ? PQerrorMessage(conn) : "out of memory"));
    // The error text belongs to the connection and is copied above before this frees it. PQfinish
    // accepts null.
    PQfinish(conn);
    return nullptr;
}

// Takes the most recently returned idle connection, or opens a new one while fewer than poolSize_
// exist; otherwise it waits for release().
PGconn* PostgresDatabase::acquire() {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, kWaitForConnection, [&] { return !idle_.empty() || open_ < poolSize_; }))
        throw DatabaseError("Every PostgreSQL connection stayed busy for too long.");
    if (!idle_.empty()) {
        PGconn* c = idle_.back();
        idle_.pop_back();
        return c;
    }
    // The place is counted before the mutex is let go, so threads connecting together cannot
    // exceed poolSize_: with 7 of 8 open, one thread connects and the next waits. Connecting is
    // slow, so it happens unlocked and others can still release.
    ++open_;
    lock.unlock();
    std::string error;
    if (PGconn* c = connect(error)) return c;
    lock.lock();
    // Gives the place back and wakes a waiter, which could otherwise sleep on although it may now
    // try to connect.
    --open_;
    freed_.notify_one();
    throw DatabaseError(error);
}

// The mutex covers the lookup only. The map itself is used unlocked, which holds as long as just
// the borrower of conn touches it.
PreparedStatements* PostgresDatabase::preparedOn(PGconn* conn) {
    std::lock_guard lock(mutex_);
    return &prepared_[conn];  // a node of its own, which stays where it is while the map grows
}

void PostgresDatabase::release(PGconn* conn) {
    std::lock_guard lock(mutex_);
    if (PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE) {
        idle_.push_back(conn);
    } else {  // broken, or left inside a transaction: never hand it out again
        // Prepared statements end with their session. If the entry stayed, a later connection
        // allocated at the same address would inherit names its server session does not have.
        prepared_.erase(conn);
        PQfinish(conn);
        --open_;
    }
    freed_.notify_one();
}

void PostgresDatabase::transaction(const std::function<void(Transaction&)>& fn) { within("BEGIN", fn); }

void PostgresDatabase::bookkeeping(const std::function<void(Transaction&)>& fn) {
    // Commits without waiting for the log to reach the disk, so a server crash can lose the latest
    // of these transactions. SET LOCAL ends with the transaction, so the pooled connection keeps
    // its normal setting.
    within("BEGIN; SET LOCAL synchronous_commit TO OFF", fn);
}

// Borrows a connection, runs fn between begin and COMMIT, and releases the connection on every way
// out. Exceptions reach the caller after the rollback, so fn may throw to cancel its work.
void PostgresDatabase::within(const char* begin, const std::function<void(Transaction&)>& fn) {
    auto scrubber = [this](std::string m) { return scrub(std::move(m)); };
    PGconn* conn = acquire();
    PgTransaction tx(conn, preparedOn(conn), scrubber);
    try {
        tx.command(begin);
    } catch (const DatabaseError&) {
        // A pooled connection the server has since closed: one fresh try.
        bool stale = PQstatus(conn) != CONNECTION_OK;
        // stale is read before this call because release() frees a broken connection.
        release(conn);
        if (!stale) throw;
        conn = acquire();
        // The new connection has a statement map of its own; the old one went with the broken
        // connection.
        tx = PgTransaction(conn, preparedOn(conn), scrubber);
        try {
            tx.command(begin);
        } catch (...) {
            release(conn);
            throw;
        }
    }
    try {
        fn(tx);
        // Has to come before COMMIT: PostgreSQL answers COMMIT in a failed transaction with a
        // rollback, not an error, so the loss would go unnoticed.
        tx.throwIfFailed();
        tx.command("COMMIT");
    } catch (...) {
        // After a failed statement the transaction is still open. Rolling back makes the
        // connection idle again, so release() can keep it instead of closing it.
        if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
        release(conn);
        throw;
    }
    release(conn);
}

void PostgresDatabase::migrate(const std::vector<std::pair<int, std::vector<std::string>>>& steps) {
    auto ordered = steps;
    std::sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // All steps share one transaction, so a failing statement leaves the schema at its earlier
    // version. Steps can therefore hold only statements PostgreSQL allows inside a transaction.
    transaction([&](Transaction& tx) {
        // Servers that start together wait here for the first one, then find its work done.
        tx.query("SELECT pg_advisory_xact_lock(?)", {kMigrationLock});
        tx.execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        auto rows = tx.query("SELECT COALESCE(MAX(version), 0) FROM schema_version");
        // An empty table gives 0 through COALESCE, so a new database runs each step with a version
        // above 0.
        std::int64_t current = std::get<std::int64_t>(rows.at(0).at(0));
        for (const auto& [version, statements] : ordered) {
            // With current at 2 and steps 1 to 4, only 3 and 4 run. Since current moves along, a
            // second entry with the same version is skipped.
            if (version <= current) continue;
            for (const std::string& sql : statements) tx.execute(sql);
            tx.execute("DELETE FROM schema_version");
            tx.execute("INSERT INTO schema_version (version) VALUES (?)", {std::int64_t{version}});
            current = version;
        }
    });
}

// Uses the pool like any other transaction, so it may wait for a connection, and false can also
// mean that the pool stayed busy.
bool PostgresDatabase::ping() {
    try {
        bool ok = false;
        transaction([&](Transaction& tx) { ok = !tx.query("SELECT 1").empty(); });
        return ok;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ksrv
