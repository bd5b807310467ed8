/*
 * Checks an address and hands it to whichever opener is installed. open() runs acceptable() first
 * and calls the virtual hand() only for an address that passed. The opener lives in a
 * function-local static that starts as the trace one; installing another destroys the old, so a
 * reference from get() must not be kept across install().
 */
#include "platform/device/UrlOpener.h"
#include <spawn.h>
#include <sys/wait.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include "platform/core/Log.h"

extern char** environ;

namespace kv {

namespace {
std::unique_ptr<UrlOpener>& service() {
    static std::unique_ptr<UrlOpener> s = std::make_unique<TraceUrlOpener>();
    return s;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool UrlOpener::acceptable(const std::string& url) {
    std::size_t rest = 0;
    for (const char* scheme : {"https://", "http://", "mailto:"})
        if (startsWithNoCase(url, scheme)) {
            rest = std::strlen(scheme);
            break;
        }
    if (rest == 0 || url.size() == rest) return false;
    // Bytes of 0x80 and above pass, because c is unsigned.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!acceptable(url)) {
        Log::error("not opening " + url + ": only http, https and mailto addresses are opened");
        return false;
    }
    return hand(url);
}

UrlOpener& UrlOpener::get() { return *service(); }

void UrlOpener::install(std::unique_ptr<UrlOpener> s) { service() = s ? std::move(s) : std::make_unique<TraceUrlOpener>(); }

bool TraceUrlOpener::hand(const std::string& url) {
    Trace::get().emit("open-url", {{"url", url}});
    return true;
}

bool DesktopUrlOpener::hand(const std::string& url) {
    // argv straight to the program: the address is never read by a shell.
    std::vector<char*> argv{program_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp() returns the error number itself and does not report it through errno.
    if (rc != 0) {
        Log::error("could not start " + program_ + " to open " + url + ": " + std::strerror(rc));
        return false;
    }
    Trace::get().emit("open-url", {{"url", url}, {"program", program_}});
    // Without a waitpid() the finished child would stay a zombie. The thread takes pid by value
    // because it outlives this call.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

}  // namespace kv
