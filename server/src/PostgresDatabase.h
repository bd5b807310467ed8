#pragma once
// The PostgreSQL engine: a pool of libpq connections shared by every thread.
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include "Database.h"

typedef struct pg_conn PGconn;

namespace ksrv {

// Turns the '?' placeholders of portable SQL into $1, $2, ... in order, leaving
// question marks inside quoted literals, quoted names and comments alone.
std::string numberPlaceholders(const std::string& sql);

// The address as it may be shown or logged: scheme, user, host, port and database,
// never a password (neither the one in the user part nor a password= setting).
std::string describePostgresAddress(const std::string& url);

class PostgresDatabase : public Database {
public:
    static constexpr int kDefaultPoolSize = 8;

    // Connects once to check the address; on failure returns null and a message
    // that names the address without its password.
    static std::unique_ptr<PostgresDatabase> open(const std::string& url, std::string& error,
                                                  int poolSize = kDefaultPoolSize);
    ~PostgresDatabase() override;

    void transaction(const std::function<void(Transaction&)>& fn) override;
    void bookkeeping(const std::function<void(Transaction&)>& fn) override;
    void migrate(const std::vector<std::pair<int, std::vector<std::string>>>& steps) override;
    bool ping() override;
    std::string engine() const override { return "postgresql"; }

private:
    PostgresDatabase(std::string url, int poolSize);
    PGconn* connect(std::string& error);
    void within(const char* begin, const std::function<void(Transaction&)>& fn);
    PGconn* acquire();
    void release(PGconn* conn);
    // The statements prepared on the connection, by their SQL and bound types.
    std::unordered_map<std::string, std::string>* preparedOn(PGconn* conn);
    std::string scrub(std::string message) const;

    std::string url_;
    std::vector<std::string> secrets_;  // never appear in a message
    int poolSize_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<PGconn*> idle_;
    int open_ = 0;  // connections in the pool or in use
    std::unordered_map<PGconn*, std::unordered_map<std::string, std::string>> prepared_;
};

}  // namespace ksrv
