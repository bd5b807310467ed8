#pragma once
// A throwaway PostgreSQL cluster: made in a temporary folder, listening on 127.0.0.1
// and a free port only, stopped and deleted when the object goes.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include "ChildProcess.h"

namespace ksrv::test {

class PostgresCluster {
public:
    // The folder of the newest installed server programs, if any.
    static std::optional<std::string> findPrograms();
    // Null, with the reason in error, when the cluster could not be made or started.
    static std::unique_ptr<PostgresCluster> start(std::string& error);
    ~PostgresCluster();

    // Creates a new database named after name (its letters, digits and '_', and a number)
    // and returns its address.
    std::string createDatabase(const std::string& name);
    std::string address(const std::string& database) const;
    int port() const { return port_; }
    const std::string& folder() const { return folder_; }

private:
    PostgresCluster() = default;
    bool run(const std::string& program, std::vector<std::string> args, std::string& error);

    std::string programs_;
    std::string folder_;
    std::optional<RunAs> account_;
    ChildProcess server_;
    int port_ = 0;
    std::atomic<int> created_{0};
};

// One cluster for the whole test program, started on first use and gone at exit.
// Throws when PostgreSQL is installed but the cluster cannot start.
PostgresCluster& sharedPostgresCluster();

}  // namespace ksrv::test
