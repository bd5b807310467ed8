// The game binary online, as a person runs it headless: its own server on the
// data folder by default, or the server of --backend; an input script signs in.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include "BackendServer.h"
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

namespace {

// Runs the game headless in the hub and reads its trace to see which online answers arrived. The
// fixture gives each test a folder of its own with a sign-in script in it; hub() builds the
// command line and slurp() reads the trace back. A test picks the server by what it passes or
// prepares: nothing for the game's own, --backend for one living in the test process, or a folder
// that blocks the database file.
class OnlineRun : public ::testing::Test {
protected:
    OnlineRun() {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("korvalis-online-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a game process reads it.
        std::ofstream(path("register.txt")) << "0.2 press AccountButton\n"
                                               "0.3 type emailInput pilot@example.org\n"
                                               "0.3 type passwordInput hunter22\n"
                                               "0.4 press RegisterButton\n";
    }
    ~OnlineRun() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A file that cannot be opened reads as an empty string, so a search for an expected text
    // fails without an exception.
    std::string slurp(const std::string& name) const {
        std::ifstream f(path(name));
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // A headless run in the hub; its trace under the given name.
    KorvalisRun hub(const std::string& data, const std::string& trace, const std::string& extra = "") {
        // The script's last action is at 0.4 s, which leaves 1.1 s of the run for the answers to
        // come in.
        return runKorvalis("--headless --scene 1 --seconds 1.5 --data-dir " + path(data) + " --trace " + path(trace) +
                           " " + extra);
    }
    fs::path dir;
};

}  // namespace

TEST_F(OnlineRun, TheGamesOwnServerKeepsTheAccountForTheNextStart) {
    auto first = hub("data", "first.jsonl", "--input " + path("register.txt"));
    ASSERT_EQ(first.exitCode, 0) << first.out;
    std::string trace = slurp("first.jsonl");
    EXPECT_NE(trace.find("Se ha llamado OnRegisterSuccess"), std::string::npos) << trace;
    EXPECT_TRUE(fs::exists(path("data/backend.sqlite")));
    EXPECT_TRUE(fs::is_directory(path("data/outbox")));

    // Same data folder but no script: the sign-in can only come from what the first run stored.
    auto second = hub("data", "second.jsonl");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    trace = slurp("second.jsonl");
    EXPECT_NE(trace.find("Se ha llamado OnAutoLoginSuccess"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Exitosamente se Bajo de la nube"), std::string::npos);
    for (const char* name : {"first.jsonl", "second.jsonl"}) {
        std::string t = slurp(name);
        EXPECT_EQ(t.find("hunter22"), std::string::npos) << "no password in the trace";
        EXPECT_FALSE(std::regex_search(t, std::regex("[0-9a-f]{64}"))) << "no token in the trace";
    }
}

TEST_F(OnlineRun, AnswersLandOnTheNextFrameSoRunsRepeat) {
    ksrv::ServerSettings settings;
    // Port 0 lets the system choose a free port, so the address has to be taken from baseUrl()
    // once the server is up.
    settings.port = 0;
    settings.database = path("server.sqlite");
    settings.outboxDir = path("outbox");
    settings.logRequests = false;
    std::string error;
    auto server = ksrv::BackendServer::start(settings, error);
    ASSERT_TRUE(server) << error;
    // The same script on two fresh devices: the second registration of the address is refused, on the same frame.
    std::string traces[2];
    // Each pass has a fresh data folder, but the server lives across both, so the second pass
    // meets the account made by the first.
    for (int i = 0; i < 2; ++i) {
        auto r = hub("device" + std::to_string(i), "t" + std::to_string(i) + ".jsonl",
                     "--backend " + server->baseUrl() + " --input " + path("register.txt"));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        traces[i] = slurp("t" + std::to_string(i) + ".jsonl");
    }
    // Returns the head of the trace line that holds the text, up to its "ev" field. A line
    // starting {"t":0.5,"frame":30,"ev" gives {"t":0.5,"frame":30, so time and frame are compared
    // together. On the first line rfind gives npos, and adding 1 wraps it to 0.
    auto frameOf = [](const std::string& trace, const std::string& text) {
        auto at = trace.find(text);
        if (at == std::string::npos) return std::string("none");
        auto line = trace.rfind('\n', at) + 1;
        return trace.substr(line, trace.find(",\"ev\"", line) - line);
    };
    // Without this check, two traces lacking their texts would both give "none" and pass the
    // comparison below.
    EXPECT_NE(frameOf(traces[0], "Se ha llamado OnRegisterSuccess"), "none");
    EXPECT_EQ(frameOf(traces[0], "Se ha llamado OnRegisterSuccess"),
              frameOf(traces[1], "PF Error: An account with this e-mail address already exists."));
}

TEST_F(OnlineRun, AServerThatCannotStartLeavesTheGameOffline) {
    fs::create_directories(path("data/backend.sqlite"));  // a folder where the database file would go
    auto r = hub("data", "t.jsonl", "--input " + path("register.txt"));
    // Having no server is not a failed run: the game still ends with 0, and the scripted sign-in
    // is answered with an error.
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::string trace = slurp("t.jsonl");
    EXPECT_NE(trace.find("The game's own server did not start"), std::string::npos) << trace;
    EXPECT_NE(trace.find("PF Error: The game server is not available."), std::string::npos);
}
