// korvalis-server: the game's backend service as a program of its own.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BackendServer.h"

namespace {

const char* const kUsage =
    "Usage: korvalis-server [options]\n"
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
    "  --help                this text\n";

struct Refusal {
    std::string message;
};

int wholeNumber(const std::string& flag, const std::string& text, int low, int high) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high)
        throw Refusal{flag + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                      ", not \"" + text + "\""};
    return value;
}

// Reads the flags into the settings; returns false when --help was asked.
bool readFlags(const std::vector<std::string>& args, ksrv::ServerSettings& settings) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        }
        if (flag == "--help" || flag == "-h") return false;
        auto next = [&]() -> std::string {
            if (value) return *value;
            if (i + 1 >= args.size()) throw Refusal{flag + " needs a value"};
            return args[++i];
        };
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
        else throw Refusal{"unknown option " + args[i]};
    }
    if (settings.database.empty()) throw Refusal{"--db is required"};
    if (settings.titleId.empty()) throw Refusal{"--title must not be empty"};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ksrv::ServerSettings settings;
    try {
        if (!readFlags(std::vector<std::string>(argv + 1, argv + argc), settings)) {
            std::cout << kUsage;
            return 0;
        }
    } catch (const Refusal& refusal) {
        std::cerr << "korvalis-server: " << refusal.message << "\n" << kUsage;
        return 2;
    }
    if (const char* password = std::getenv("KORVALIS_SMTP_PASSWORD")) settings.smtpPassword = password;

    // The request threads inherit the blocked signals; this thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    auto server = ksrv::BackendServer::start(settings, error);
    if (!server) {
        std::cerr << "korvalis-server: " << error << std::endl;
        return 1;
    }
    std::cout << "korvalis-server: serving " << settings.titleId << " on " << server->baseUrl() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server->stop();
    std::cout << "korvalis-server: stopped" << std::endl;
    return 0;
}
