#pragma once
// Where the server's settings come from, weakest first: its configuration file
// (`name = value` lines, the flag names without their dashes), the environment
// (KORVALIS_SERVER_NAME, the name in capitals with '_' for '-'), then the
// command line. Each source is turned into `--name=value` arguments ahead of
// the real ones, so one flag reader applies them all and the last word wins.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ksrv {

class ServerConfig {
public:
    // Every setting a file or the environment may give. The SMTP password is not
    // one of them: it is read from KORVALIS_SMTP_PASSWORD only, never from a file.
    static const std::vector<std::string>& names();
    static std::string environmentName(const std::string& name);  // "smtp-url" -> "KORVALIS_SERVER_SMTP_URL"

    // The `--name=value` arguments of a configuration file's text; nullopt and
    // "FILE:LINE: problem" on a line that is not a known `name = value`.
    static std::optional<std::vector<std::string>> parseFile(const std::string& text, const std::string& file,
                                                             std::string& error);
    static std::optional<std::vector<std::string>> readFile(const std::string& path, std::string& error);
    static std::vector<std::string> fromEnvironment(const std::function<const char*(const char*)>& getenv);

    // The arguments to read, in order: the file named by --config FILE (or
    // --config=FILE) on the command line, the environment, then the command line
    // without --config. nullopt and a one-line error when the file cannot be used.
    static std::optional<std::vector<std::string>> layered(const std::vector<std::string>& commandLine,
                                                           const std::function<const char*(const char*)>& getenv,
                                                           std::string& error);
};

}  // namespace ksrv
