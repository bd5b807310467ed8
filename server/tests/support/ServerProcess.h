#pragma once
// A korvalis-server program the tests and the load benchmark run, stop, kill and start
// again on the same port and database.
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace ksrv::test {

class ServerProcess {
public:
    // flags: everything after --host and --port (--db at least). The port is picked once.
    ServerProcess(std::string program, std::vector<std::string> flags, std::string logFile);

    bool start(std::string& error);  // again after a stop, on the same port
    // Until /healthz answers 200; false, with the log's end, when it does not in time.
    bool waitUntilReady(std::string& error);
    int stop(int signal);  // the exit code, -1 when a signal ended it
    bool running() { return process_.running(); }
    int port() const { return port_; }
    pid_t pid() const { return process_.pid(); }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::string program_, logFile_;
    std::vector<std::string> flags_;
    int port_;
    ChildProcess process_;
};

}  // namespace ksrv::test
