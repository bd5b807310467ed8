/*
 * Builds a private PostgreSQL cluster with the installed server programs and hands out new
 * databases on it. start() finds the programs, makes a temporary folder, runs initdb in it and
 * then keeps a postgres process going until it answers a ping. Every later step relies on the
 * folder, account and port stored on the way, and the destructor undoes whatever was reached.
 * Tests normally come in through sharedPostgresCluster(), which starts one cluster and keeps it
 * until exit.
 */
#include "PostgresCluster.h"
#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace ksrv::test {
namespace {

constexpr const char* kUser = "korvalis";
constexpr auto kReadyWithin = std::chrono::seconds(30);

// The keyword form for this code's own libpq calls, with a five second limit on connecting;
// address() gives callers the URL form.
std::string keywordAddress(int port, const std::string& database) {
    return "host=127.0.0.1 port=" + std::to_string(port) + " user=" + kUser + " dbname=" + database +
           " connect_timeout=5";
}

// Folders of clusters whose test program was killed before it could delete them: no
// server running in them, untouched for an hour (so one still being made is left alone).
void removeAbandoned(const fs::path& temp) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(temp, ec)) {
        if (!entry.is_directory(ec) || !entry.path().filename().string().starts_with("korvalis-pg-")) continue;
        std::ifstream pidFile(entry.path() / "data" / "postmaster.pid");
        pid_t pid = 0;
        // The file's first line is the server's process id. Signal 0 only asks whether that
        // process exists, and EPERM means it does, under another account. Without the check for a
        // positive number, 0 would ask about this program's own process group.
        if (pidFile >> pid && pid > 0 && (kill(pid, 0) == 0 || errno == EPERM)) continue;
        auto touched = fs::last_write_time(entry.path(), ec);
        if (ec || fs::file_time_type::clock::now() - touched < std::chrono::hours(1)) continue;
        fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

// Versions are compared as numbers: folder "16" beats "9.6", read as 9, where a comparison of text
// would choose "9.6". A version folder without both programs is passed over, and a missing parent
// folder gives no result.
std::optional<std::string> PostgresCluster::findPrograms() {
    std::optional<std::string> best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        fs::path bin = entry.path() / "bin";
        if (!fs::exists(bin / "initdb") || !fs::exists(bin / "postgres")) continue;
        int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion) {
            bestVersion = version;
            best = bin.string();
        }
    }
    return best;
}

// Runs one program to its end, with its output in a log named after it in the cluster's folder.
// programs_, folder_ and account_ must be set before the call.
bool PostgresCluster::run(const std::string& program, std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), programs_ + "/" + program);
    ChildProcess child = ChildProcess::start(args, folder_ + "/" + program + ".log", account_, SIGTERM, error);
    if (!child.started()) return false;
    if (int code = child.wait(); code != 0) {
        error = program + " failed (" + std::to_string(code) + "): " + tailOf(folder_ + "/" + program + ".log");
        return false;
    }
    return true;
}

std::unique_ptr<PostgresCluster> PostgresCluster::start(std::string& error) {
    // Owned from the first step on, so each early return below runs the destructor and removes a
    // folder already made.
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
    auto programs = findPrograms();
    if (!programs) {
        error = "no PostgreSQL server programs under /usr/lib/postgresql/*/bin";
        return nullptr;
    }
    cluster->programs_ = *programs;
    if (!databaseAccount(cluster->account_, error)) return nullptr;

    removeAbandoned(fs::temp_directory_path());
    std::string pattern = (fs::temp_directory_path() / "korvalis-pg-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern, and opens the folder to its owner
    // alone. That is why a root process must hand it over below before initdb can work in it.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder for the database";
        return nullptr;
    }
    cluster->folder_ = pattern;
    std::string sockets = cluster->folder_ + "/sockets";
    fs::create_directory(sockets);
    if (cluster->account_) {
        auto [uid, gid] = *cluster->account_;
        if (chown(cluster->folder_.c_str(), uid, gid) != 0 || chown(sockets.c_str(), uid, gid) != 0) {
            error = "cannot hand the temporary folder to the database's user";
            return nullptr;
        }
    }
    std::string data = cluster->folder_ + "/data";
    if (!cluster->run("initdb", {"-D", data, "-U", kUser, "--auth=trust", "--encoding=UTF8", "--no-locale",
                                 "--no-sync", "--no-instructions"},
                      error))
        return nullptr;

    // The port is free when picked; another program may take it first, so try again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        cluster->port_ = freeLocalPort();
        std::string log = cluster->folder_ + "/postgres.log";
        // The three settings turned off protect data against a crash of the machine. This data is
        // deleted with the cluster, so the speed gained costs nothing here.
        cluster->server_ = ChildProcess::start(
            {cluster->programs_ + "/postgres", "-D", data, "-p", std::to_string(cluster->port_), "-h", "127.0.0.1",
             "-k", sockets, "-c", "fsync=off", "-c", "synchronous_commit=off", "-c", "full_page_writes=off",
             "-c", "max_connections=200", "-c", "unix_socket_permissions=0700"},
            log, cluster->account_, SIGINT, error);
        // Only a server that started and then ended or stayed silent is worth another port; a
        // program that cannot be launched ends the attempts.
        if (!cluster->server_.started()) return nullptr;
        auto deadline = std::chrono::steady_clock::now() + kReadyWithin;
        std::string target = keywordAddress(cluster->port_, "postgres");
        // Watching the process as well as the clock means a server that ends at once, its port
        // taken, does not use up the 30 seconds.
        while (cluster->server_.running() && std::chrono::steady_clock::now() < deadline) {
            if (PQping(target.c_str()) == PQPING_OK) return cluster;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        error = "PostgreSQL did not start: " + tailOf(log);
        // One that ran out of time may still be running and must release the data folder before
        // the next attempt. A later success leaves this error text in place, so callers go by the
        // pointer.
        cluster->server_.stop(SIGINT);
    }
    return nullptr;
}

PostgresCluster::~PostgresCluster() {
    // Must come before the folder is deleted, as the server still writes there.
    server_.stop(SIGINT);  // fast shutdown: open connections are closed
    if (!folder_.empty()) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
}

std::string PostgresCluster::address(const std::string& database) const {
    return "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PostgresCluster::createDatabase(const std::string& name) {
    std::string database;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') database += static_cast<char>(std::tolower(c));
    // "Log-In" becomes "login", "3d" becomes "db_3d", and so does a name with nothing usable
    // become "db_".
    if (database.empty() || std::isdigit(static_cast<unsigned char>(database[0]))) database.insert(0, "db_");
    std::string suffix = std::to_string(++created_);  // the same name twice still gets a fresh database
    // PostgreSQL cuts names at 63 bytes, which could drop the number that makes them unique. With
    // suffix "12" the name keeps at most 60 characters, and 60 + 1 + 2 = 63.
    database.resize(std::min<std::size_t>(database.size(), 62 - suffix.size()));
    database.append("_").append(suffix);
    PGconn* conn = PQconnectdb(keywordAddress(port_, "postgres").c_str());
    std::string failure;
    if (PQstatus(conn) != CONNECTION_OK) {
        failure = PQerrorMessage(conn);
    } else {
        PGresult* res = PQexec(conn, ("CREATE DATABASE \"" + database + "\"").c_str());
        if (PQresultStatus(res) != PGRES_COMMAND_OK) failure = PQresultErrorMessage(res);
        PQclear(res);
    }
    // A connection that failed needs PQfinish too; its message was copied into failure before this
    // frees it.
    PQfinish(conn);
    if (!failure.empty()) throw std::runtime_error("cannot create the database " + database + ": " + failure);
    return address(database);
}

PostgresCluster& sharedPostgresCluster() {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::mutex mutex;
    // Held during the whole start, so threads arriving together wait for one cluster. A failed
    // start leaves the pointer null and the next call tries again. The first call should come from
    // a lasting thread, because the server is signalled when the thread that started it ends.
    std::lock_guard lock(mutex);
    if (!cluster) {
        std::string error;
        cluster = PostgresCluster::start(error);
        if (!cluster) throw std::runtime_error("the test PostgreSQL cluster did not start: " + error);
    }
    return *cluster;
}

}  // namespace ksrv::test
