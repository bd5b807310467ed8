// The korvalis-server program's command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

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
