// korvalis-server: the game's backend service as a program of its own.
#include <arpa/inet.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BackendServer.h"
#include "ServerConfig.h"

namespace {

// Printed to standard output for --help and to standard error after a refused flag. The defaults
// quoted here are only text: readFlags never sets them, so a changed default in the settings has
// to be changed here too.
const char* const kUsage =
    "Usage: korvalis-server [--config FILE] [options]\n"
    "  --config FILE         read settings from FILE first (name = value lines, the\n"
    "                        options below without their dashes); then the\n"
    "                        environment (KORVALIS_SERVER_PORT, ...), then these flags\n"
    "  --host ADDRESS        address to listen on (default 127.0.0.1)\n"
    "  --port N              port to listen on, 0 for any free one (default 8080)\n"
    "  --db WHERE            SQLite file path or postgresql://... address (required)\n"
    "  --title ID            the game title served (default korvalis)\n"
    "  --public-url URL      base of the links in mails (default http://HOST:PORT)\n"
    "  --outbox DIR          folder for mail files when no SMTP relay is set\n"
    "  --smtp-url URL        smtp://host:port or smtps://host:port of a mail relay\n"
    "  --smtp-user NAME      user name at the relay; the password comes from the\n"
    "                        environment variable KORVALIS_SMTP_PASSWORD\n"
    "  --mail-from MAILBOX   sender of mails (default \"Korvalis <noreply@localhost>\")\n"
    "  --session-hours N     lifetime of a session ticket in hours (default 24)\n"
    "  --threads N           request threads (default 8)\n"
    "  --latest-version N    the game's latest version number, served at /version (default 101)\n"
    "  --web-root DIR        serve the game's web build (scripts/web) from DIR under /play\n"
    "  --trusted-proxy ADDR  the address of a proxy in front (TLS); its X-Forwarded-For\n"
    "                        names the client, no one else's is believed\n"
    "  --registrations-per-address N\n"
    "                        accounts one client address may register in an hour (default 10)\n"
    "  --max-connections N   open connections in all (default 1024)\n"
    "  --max-connections-per-address N\n"
    "                        open connections from one client address (default 64)\n"
    "  --version             the server's version\n"
    "  --help                this text\n";

#ifndef KORVALIS_VERSION
// Must stay a string literal, because the --version answer joins it to its neighbours at compile
// time.
#define KORVALIS_VERSION "0.0.0"
#endif

// Thrown by the flag helpers and caught in main, which puts the program name before the message
// and the usage text after it.
struct Refusal {
    std::string message;
};

// Both bounds are inclusive, and the whole text has to be the number: for "80x" std::stoi stops
// after 2 of 3 characters, so the value is refused instead of being read as 80.
int wholeNumber(const std::string& flag, const std::string& text, int low, int high) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text without digits and a number too big for int both end here; zero characters used
        // makes the check below refuse them with the same message.
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high)
        throw Refusal{flag + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                      ", not \"" + text + "\""};
    return value;
}

// An IPv4 or IPv6 address, written as the server writes a peer's.
std::string ipAddress(const std::string& flag, const std::string& text) {
    // Sized for IPv6, the larger of the two families, so an IPv4 address fits as well.
    unsigned char bytes[sizeof(in6_addr)];
    char written[INET6_ADDRSTRLEN];
    // Parsing and writing back gives one spelling per address: "0:0:0:0:0:0:0:1" comes back as
    // "::1". Without this, a comparison of the text with a peer's address could miss.
    for (const int family : {AF_INET, AF_INET6})
        if (inet_pton(family, text.c_str(), bytes) == 1 && inet_ntop(family, bytes, written, sizeof written))
            return written;
    throw Refusal{flag + " needs an IP address, not \"" + text + "\""};
}

// Room for every connection the server may keep open, and its files besides.
void raiseOpenFileLimit(int connections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // 1024 connections ask for 1280 descriptors.
    const rlim_t wanted = static_cast<rlim_t>(connections) + 256;
    if (limit.rlim_cur >= wanted) return;
    // Only the soft limit is raised, and no further than the hard limit, which an ordinary process
    // may not exceed. With a lower hard limit the server still starts, with less room than wanted.
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Reads the flags into the settings; returns false once --help or --version is answered.
bool readFlags(const std::vector<std::string>& args, ksrv::ServerSettings& settings) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        }
        // Answered at once, before later arguments are read and before the check for --db, so
        // --help works alone.
        if (flag == "--help" || flag == "-h" || flag == "--version") {
            std::cout << (flag == "--version" ? "korvalis-server " KORVALIS_VERSION "\n" : kUsage);
            return false;
        }
        // Moves i past a value given as its own argument, so each branch below may call it only
        // once.
        auto next = [&]() -> std::string {
            if (value) return *value;
            if (i + 1 >= args.size()) throw Refusal{flag + " needs a value"};
            return args[++i];
        };
        // Settings are assigned as the arguments come, so a flag given twice keeps its last value.
        if (flag == "--host") settings.host = next();
        else if (flag == "--port") settings.port = wholeNumber(flag, next(), 0, 65535);
        else if (flag == "--db") settings.database = next();
        else if (flag == "--title") settings.titleId = next();
        else if (flag == "--public-url") settings.publicUrl = next();
        else if (flag == "--outbox") settings.outboxDir = next();
        else if (flag == "--smtp-url") settings.smtpUrl = next();
        else if (flag == "--smtp-user") settings.smtpUser = next();
        else if (flag == "--mail-from") settings.mailFrom = next();
        else if (flag == "--session-hours") settings.sessionHours = wholeNumber(flag, next(), 1, 24 * 365);
        else if (flag == "--threads") settings.threads = wholeNumber(flag, next(), 1, 256);
        else if (flag == "--latest-version") settings.latestVersion = wholeNumber(flag, next(), 0, 1'000'000'000);
        else if (flag == "--web-root") settings.webRoot = next();
        else if (flag == "--trusted-proxy") settings.trustedProxy = ipAddress(flag, next());
        else if (flag == "--registrations-per-address")
            settings.registrationsPerAddress = wholeNumber(flag, next(), 1, 1'000'000);
        else if (flag == "--max-connections") settings.maxConnections = wholeNumber(flag, next(), 1, 100'000);
        else if (flag == "--max-connections-per-address")
            settings.maxConnectionsPerAddress = wholeNumber(flag, next(), 1, 100'000);
        else throw Refusal{"unknown option " + args[i]};
    }
    // Checked after the loop, when every argument has been read; "--db=" counts as missing too.
    if (settings.database.empty()) throw Refusal{"--db is required"};
    if (settings.titleId.empty()) throw Refusal{"--title must not be empty"};
    return true;
}

}  // namespace

// Exits with 0 after a requested stop, --help or --version, 2 for refused settings, and 1 when the
// server cannot start.
int main(int argc, char** argv) {
    ksrv::ServerSettings settings;
    std::string error;
    auto args = ksrv::ServerConfig::layered(std::vector<std::string>(argv + 1, argv + argc), std::getenv, error);
    if (!args) {
        std::cerr << "korvalis-server: " << error << "\n";
        return 2;
    }
    try {
        if (!readFlags(*args, settings)) return 0;
    } catch (const Refusal& refusal) {
        std::cerr << "korvalis-server: " << refusal.message << "\n" << kUsage;
        return 2;
    }
    // readFlags takes no password, as arguments can show in process listings. When the variable is
    // unset, the setting stays as it was.
    if (const char* password = std::getenv("KORVALIS_SMTP_PASSWORD")) settings.smtpPassword = password;

    // The request threads inherit the blocked signals; this thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before the server starts its threads. A thread with these signals unblocked
    // could receive SIGTERM with its default action, ending the process before stop() runs. A
    // signal that arrives during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Done before the server starts, so the room is there when the first connections come.
    raiseOpenFileLimit(settings.maxConnections);
    auto server = ksrv::BackendServer::start(settings, error);
    if (!server) {
        std::cerr << "korvalis-server: " << error << std::endl;
        return 1;
    }
    // Flushed because this thread now blocks; a buffered line might not appear until the stop.
    std::cout << "korvalis-server: serving " << settings.titleId << " on " << server->baseUrl() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Both signals remain blocked here, so a second Ctrl+C does not cut the stop short.
    server->stop();
    std::cout << "korvalis-server: stopped" << std::endl;
    return 0;
}
