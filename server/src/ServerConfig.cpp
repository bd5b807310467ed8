/*
 * Collects the server's settings from three places into one list of `--name=value` arguments.
 * layered() drives it: it takes --config out of the command line, has readFile() and parseFile()
 * turn that file into arguments, asks fromEnvironment() for the variables, and joins the parts
 * from weakest to strongest. The list in names() decides what the file and the environment may
 * set, while flags from the command line pass through unchecked. A file that cannot be used ends
 * the run with nullopt and a message in `error`.
 */
#include "ServerConfig.h"
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace ksrv {

namespace {

std::string trim(const std::string& s) {
    // isspace() is undefined for negative values, so the bytes are taken as unsigned char.
    auto begin = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    // base() of the reverse match points just past the last non-blank character. In blank text
    // `begin` lands at the end and `end` at the start, so the test below yields an empty string.
    auto end = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return begin < end ? std::string(begin, end) : std::string();
}

bool known(const std::string& name) {
    const auto& all = ServerConfig::names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

}  // namespace

const std::vector<std::string>& ServerConfig::names() {
    static const std::vector<std::string> all = {"host",      "port",      "db",        "title",
                                                 "public-url", "outbox",    "smtp-url",  "smtp-user",
                                                 "mail-from", "session-hours", "threads", "latest-version",
                                                 "web-root", "trusted-proxy", "registrations-per-address", "max-connections",
                                                 "max-connections-per-address"};
    return all;
}

std::string ServerConfig::environmentName(const std::string& name) {
    std::string env = "KORVALIS_SERVER_";
    for (char c : name) env += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return env;
}

std::optional<std::vector<std::string>> ServerConfig::parseFile(const std::string& text, const std::string& file,
                                                                std::string& error) {
    std::vector<std::string> args;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::string body = trim(line);
        // A '#' starts a comment only as the first character: `title = a # b` keeps `a # b` as its
        // value.
        if (body.empty() || body[0] == '#') continue;
        const auto where = file + ":" + std::to_string(number) + ": ";
        auto eq = body.find('=');
        if (eq == std::string::npos) {
            error = where + "expected NAME = VALUE";  // the line itself may hold a secret
            return std::nullopt;
        }
        // The split is at the first '=', so `title = a=b` gives the name `title` and the value
        // `a=b`.
        std::string name = trim(body.substr(0, eq)), value = trim(body.substr(eq + 1));
        // Tested ahead of known(), which would refuse this name too but only call it unknown.
        if (name == "smtp-password") {
            error = where + "the SMTP password is not kept in this file: set KORVALIS_SMTP_PASSWORD";
            return std::nullopt;
        }
        if (!known(name)) {
            error = where + "unknown setting \"" + name + "\"";
            return std::nullopt;
        }
        // An empty value is still passed on, as `--title=`, and a repeated name yields one
        // argument per line, in file order.
        args.push_back("--" + name + "=" + value);
    }
    return args;
}

std::optional<std::vector<std::string>> ServerConfig::readFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the configuration file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The path doubles as the label of parse errors, as in `server.conf:3: ...`.
    return parseFile(text.str(), path, error);
}

std::vector<std::string> ServerConfig::fromEnvironment(const std::function<const char*(const char*)>& getenv) {
    std::vector<std::string> args;
    // An empty variable counts as unset, so it cannot blank out a value from the file.
    for (const auto& name : names())
        if (const char* v = getenv(environmentName(name).c_str()); v && *v) args.push_back("--" + name + "=" + v);
    return args;
}

std::optional<std::vector<std::string>> ServerConfig::layered(const std::vector<std::string>& commandLine,
                                                              const std::function<const char*(const char*)>& getenv,
                                                              std::string& error) {
    std::vector<std::string> flags, fileArgs;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        const std::string& a = commandLine[i];
        // The argument after --config is taken as the path whatever it looks like; if --config is
        // repeated, the last one counts.
        if (a == "--config") {
            if (i + 1 >= commandLine.size()) {
                error = "--config needs a value";
                return std::nullopt;
            }
            file = commandLine[++i];
        } else if (a.rfind("--config=", 0) == 0) {
            file = a.substr(9);
        } else {
            flags.push_back(a);
        }
    }
    if (file) {
        auto read = readFile(*file, error);
        if (!read) return std::nullopt;
        fileArgs = std::move(*read);
    }
    // The order is the precedence: with `port` in all three places, the command line's value comes
    // last and wins.
    std::vector<std::string> all = std::move(fileArgs);
    auto env = fromEnvironment(getenv);
    all.insert(all.end(), env.begin(), env.end());
    all.insert(all.end(), flags.begin(), flags.end());
    return all;
}

}  // namespace ksrv
