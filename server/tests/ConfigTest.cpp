// The server's settings from its configuration file, the environment and its flags.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "ServerConfig.h"

using ksrv::ServerConfig;

namespace {

// The value a flag reader applying the arguments in order ends with.
std::string last(const std::vector<std::string>& args, const std::string& name) {
    std::string value;
    // Later matches overwrite earlier ones, so the last setting wins. For "--port=8081" and "port"
    // the value starts after 4 + 3 characters, the 3 being the two dashes and the equals sign. A
    // bare "--port" has its value in the following argument, which "(next)" stands for.
    for (const auto& a : args)
        if (a.rfind("--" + name + "=", 0) == 0) value = a.substr(name.size() + 3);
        else if (a == "--" + name) value = "(next)";
    return value;
}

}  // namespace

// layered() returns one argument list with the file's settings first, then the environment's, then
// the flags, so a reader that lets the last one win gets the right precedence.
TEST(ServerConfig, FileThenEnvironmentThenFlagsEachOverridingTheOneBefore) {
    const auto file = (std::filesystem::temp_directory_path() / "korvalis-server-test.conf").string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before layered() reads it.
    std::ofstream(file) << "# the service's settings\n"
                           "port = 8081\n"
                           "host=0.0.0.0\n"
                           "  db = /var/lib/korvalis/korvalis.sqlite  \n"
                           "\n"
                           "mail-from = Korvalis <noreply@example.org>\n";
    std::map<std::string, std::string> env = {{"KORVALIS_SERVER_PORT", "8082"}, {"KORVALIS_SERVER_HOST", "::1"},
                                              {"KORVALIS_SERVER_SMTP_URL", ""}};
    // Answers like the real getenv, with null for an unset variable. The pointers go into env,
    // which must stay unchanged while they are in use.
    auto getenv = [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    std::string error;
    auto args = ServerConfig::layered({"--config", file, "--port", "9000"}, getenv, error);
    // Removed before the first fatal check, so a failure leaves no file behind.
    std::remove(file.c_str());
    ASSERT_TRUE(args) << error;
    EXPECT_EQ(last(*args, "port"), "(next)") << "the flag comes last";
    EXPECT_EQ(args->back(), "9000");
    EXPECT_EQ(last(*args, "host"), "::1") << "the environment beats the file";
    EXPECT_EQ(last(*args, "db"), "/var/lib/korvalis/korvalis.sqlite") << "the file's value, trimmed";
    EXPECT_EQ(last(*args, "mail-from"), "Korvalis <noreply@example.org>");
    EXPECT_EQ(last(*args, "smtp-url"), "") << "an empty variable sets nothing";
    // The --config flag is used up by layered() and must not reach the reader of the settings.
    for (const auto& a : *args) EXPECT_EQ(a.find("--config"), std::string::npos);
}

// Each refusal names the file and the line; the "prot" row shows that comment lines count towards
// the number.
TEST(ServerConfig, RefusesWhatIsNotASettingNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"port 8080\n", "server.conf:1: expected NAME = VALUE"},
        {"# fine\nprot = 8080\n", "server.conf:2: unknown setting \"prot\""},
        {"smtp-password = hunter2\n", "server.conf:1: the SMTP password is not kept in this file"},
        {"config = /etc/other.conf\n", "server.conf:1: unknown setting \"config\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ServerConfig::parseFile(c.text, "server.conf", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << "a secret is never echoed";
    }
    std::string error;
    // A file asked for by name but unreadable is an error, not an empty configuration.
    EXPECT_FALSE(ServerConfig::layered({"--config", "/nowhere/server.conf"}, [](const char*) { return nullptr; }, error));
    EXPECT_NE(error.find("/nowhere/server.conf: cannot read"), std::string::npos) << error;
    EXPECT_EQ(ServerConfig::environmentName("session-hours"), "KORVALIS_SERVER_SESSION_HOURS");
}
