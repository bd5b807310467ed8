/*
 * Starts the server program as a child process on a local port chosen in the constructor, so a
 * restart answers at the same address. Call start first, then waitUntilReady, since a started
 * process may not be listening yet.
 */
#include "support/ServerProcess.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "support/GameClient.h"

namespace ksrv::test {

ServerProcess::ServerProcess(std::string program, std::vector<std::string> flags, std::string logFile)
    : program_(std::move(program)), logFile_(std::move(logFile)), flags_(std::move(flags)), port_(freeLocalPort()) {}

bool ServerProcess::start(std::string& error) {
    // Many players register from the one address of the tests and the benchmark.
    std::vector<std::string> argv{program_, "--host", "127.0.0.1", "--port", std::to_string(port_),
                                  "--registrations-per-address", "100000"};
    argv.insert(argv.end(), flags_.begin(), flags_.end());
    process_ = ChildProcess::start(argv, logFile_, std::nullopt, SIGTERM, error);
    return process_.started();
}

bool ServerProcess::waitUntilReady(std::string& error) {
    GameClient client(baseUrl());
    // Polls about every 20 ms for up to 20 seconds. A process that exits early ends the loop at
    // once, and the error carries the end of its log.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && process_.running()) {
        if (client.get("/healthz").status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error = "the server on port " + std::to_string(port_) + " did not answer: " + tailOf(logFile_);
    return false;
}

int ServerProcess::stop(int signal) { return process_.stop(signal); }

}  // namespace ksrv::test
