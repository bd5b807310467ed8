// The keyring store: a real keyring daemon on a private session bus, and buses
// that are missing or never answer, which must not hold up the game's start.
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "platform/store/SecretServiceCredentialStore.h"

namespace fs = std::filesystem;
using kv::SecretServiceCredentialStore;

namespace {

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string firstLines(const std::string& command, int lines, std::vector<std::string>& out) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return "cannot run " + command;
    char buf[512];
    while (static_cast<int>(out.size()) < lines && fgets(buf, sizeof buf, p)) {
        std::string line = buf;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        out.push_back(line);
    }
    pclose(p);
    return static_cast<int>(out.size()) == lines ? "" : "no answer from " + command;
}

// A session bus and a keyring daemon of the test's own, in a scratch home; both end with the fixture.
class PrivateKeyring : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("dbus-daemon") || !onPath("gnome-keyring-daemon"))
            GTEST_SKIP() << "no dbus-daemon or gnome-keyring-daemon on this machine";
        dir = fs::temp_directory_path() / ("korvalis-keyring-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
        fs::create_directories(dir / "run");
        fs::permissions(dir / "run", fs::perms::owner_all);
        std::vector<std::string> lines;
        std::string failed = firstLines("dbus-daemon --session --fork --print-address=1 --print-pid=1 --address=unix:path=" +
                                            (dir / "bus").string(), 2, lines);
        if (!failed.empty()) GTEST_SKIP() << "no session bus could be started: " << failed;
        busPid = std::atoi(lines[1].c_str());
        setenv("DBUS_SESSION_BUS_ADDRESS", lines[0].c_str(), 1);
        setenv("HOME", (dir / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "home" / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
        // Unlocking with a password creates and opens the default ("login") keyring.
        if (std::system("printf test | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "the keyring daemon did not start";
    }
    void TearDown() override {
        if (busPid > 0) ::kill(busPid, SIGTERM);  // the keyring daemon leaves with its bus
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        std::error_code ec;  // the daemons may still be tidying their sockets away
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path dir;
    int busPid = 0;
};

}  // namespace

TEST_F(PrivateKeyring, KeepsReplacesAndRemovesSecretsPerDataFolder) {
    std::string error;
    auto a = SecretServiceCredentialStore::open("/games/a", std::chrono::seconds(10), error);
    ASSERT_TRUE(a) << error;
    auto b = SecretServiceCredentialStore::open("/games/b", std::chrono::seconds(10), error);
    ASSERT_TRUE(b) << error;

    EXPECT_FALSE(a->load("passwordUsuario"));
    EXPECT_TRUE(a->save("passwordUsuario", "first"));
    EXPECT_TRUE(a->save("passwordUsuario", "second"));
    EXPECT_TRUE(a->save("correoUsuario", "a@b.example"));
    EXPECT_EQ(a->load("passwordUsuario"), "second");
    EXPECT_EQ(a->load("correoUsuario"), "a@b.example");
    EXPECT_FALSE(b->load("passwordUsuario")) << "another data folder keeps its own sign-in";

    a->remove("passwordUsuario");
    EXPECT_FALSE(a->load("passwordUsuario"));
    EXPECT_EQ(a->load("correoUsuario"), "a@b.example");
}

// A bus that takes the connection and never says a word: start-up waits the limit, no more.
TEST(SecretServiceCredentialStore, ASilentOrMissingBusMeansNoKeyringAtOnce) {
    std::string path = (fs::temp_directory_path() / ("korvalis-silent-bus-" + std::to_string(::getpid()))).string();
    ::unlink(path.c_str());
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(s, 4), 0);

    struct Case {
        const char* bus;
        const char* why;
    };
    const std::string silent = "unix:path=" + path;
    // (Run after another test in one process, the silent bus may meet the earlier bus's closed
    // connection instead, which the process keeps: any reason will do for that case.)
    for (const Case& c : {Case{nullptr, "no session bus"}, Case{silent.c_str(), ""}}) {
        SCOPED_TRACE(c.why);
        if (c.bus) setenv("DBUS_SESSION_BUS_ADDRESS", c.bus, 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
        std::string error;
        auto started = std::chrono::steady_clock::now();
        auto store = SecretServiceCredentialStore::open("/games/a", std::chrono::milliseconds(300), error);
        auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(store);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_LT(waited, std::chrono::seconds(2));
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::close(s);
    ::unlink(path.c_str());
}
