// The korvalis-server program's command line.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/ChildProcess.h"

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

Outcome runServer(const std::string& arguments) {
    const std::string command = std::string(KORVALIS_SERVER_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

// A port another program listens on is an error that names it, never a shared listener.
TEST(ServerProgram, APortInUseEndsItWithCodeOne) {
    const int taken = ksrv::test::freeLocalPort();
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);  // as a sharing listener would
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(taken));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    const std::string db = "/tmp/korvalis-port-test-" + std::to_string(::getpid()) + ".sqlite";
    const Outcome outcome = runServer("--port " + std::to_string(taken) + " --db " + db);
    ::close(listener);
    for (const char* extra : {"", "-wal", "-shm"}) std::remove((db + extra).c_str());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("127.0.0.1:" + std::to_string(taken) + ": the port is already in use"),
              std::string::npos)
        << outcome.output;
}

TEST(ServerProgram, BadFlagsAndUnusableDatabasesEndItWithTheirCodes) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {"--help", 0, "--smtp-user"},
        {"--db x.sqlite --no-such-flag", 2, "unknown option --no-such-flag"},
        {"--db x.sqlite --port 70000", 2, "--port needs a whole number from 0 to 65535"},
        {"--db x.sqlite --threads", 2, "--threads needs a value"},
        {"--port 0", 2, "--db is required"},
        {"--port 0 --db /nonexistent-folder/k.sqlite", 1, "cannot open the database"},
        {"--port 0 --db postgresql://127.0.0.1:" + std::to_string(ksrv::test::freeLocalPort()) + "/k", 1,
         "Can't connect to the PostgreSQL database"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = runServer(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}
