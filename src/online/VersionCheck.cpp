/*
 * Downloads the latest version number and shows or hides the update notice by comparing it with
 * the installed one. awake() fills in the addresses that start()'s routine relies on; the routine
 * waits for a connection, then for the download, and calls compare() only once a valid number has
 * been read. A failed download or unreadable text is logged and leaves the notice as it was.
 */
#include "online/VersionCheck.h"
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include "audio/SoundEffectPlayer.h"
#include "online/GameLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/TextDownload.h"

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::optional<int> VersionCheck::parseVersion(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    std::string digits = text.substr(b, e - b);
    if (digits.empty()) return std::nullopt;
    // A sign is accepted only in first place, so " 102\n" gives 102 while "1.0.2" is refused at
    // its first dot.
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(digits[i])) || (i == 0 && (digits[i] == '-' || digits[i] == '+'))))
            return std::nullopt;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(digits.c_str(), &end, 10);
    // A lone sign passes the loop above but is caught here, because strtol converts nothing. The
    // int limits matter where long is wider than int.
    if (errno || *end || end == digits.c_str() || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

void VersionCheck::awake() {
    userVersion = kInstalledVersion;
    // An address that is already set is kept; only an empty one gets the default.
    if (url.empty()) url = GameLinks::latestVersionText();
    if (playStoreURL.empty()) playStoreURL = GameLinks::storePage();
}

void VersionCheck::start() {
    fx_ = SoundEffectPlayer::Take(runtime());
    startRoutine(fetch());
}

kv::Routine VersionCheck::fetch() {
    // Offline: look again every second until the device is online.
    while (kv::NetworkReachability::get().current() == kv::Reachability::NotReachable)
        co_await kv::wait(kOfflineRetrySeconds);
    auto download = kv::TextDownload::get().start(url);
    // The routine holds the download; the condition only looks at it (a lambda that
    // owned a copy would be a temporary of the await, which this compiler mishandles).
    const kv::TextDownloadResult* pending = download.get();
    co_await kv::until([pending] { return pending->done(); });
    if (!download->ok()) {
        kv::Log::info("the latest version could not be read from " + url + ": " + download->error());
        co_return;
    }
    auto latest = parseVersion(download->text());
    if (!latest) {
        kv::Log::info("the latest version text is not a number: " + download->text().substr(0, 40));
        co_return;
    }
    latestVersion = *latest;
    compare();
}

void VersionCheck::compare() {
    // Equal versions count as up to date: 101 against 102 shows the notice, 101 against 101 hides
    // it.
    if (userVersion < latestVersion) {
        kv::setActive(versionCanvas, true);
        SoundEffectPlayer::play(fx_, "alert");
    } else {
        kv::setActive(versionCanvas, false);
    }
    kv::Log::info("userVersion is " + std::to_string(userVersion) + "and latest version is " +
                  std::to_string(latestVersion));
}

void VersionCheck::OpenPlayStoreURL() {
    SoundEffectPlayer::play(fx_, "buttonFX");
    kv::UrlOpener::get().open(playStoreURL);
}
