/*
 * Builds the desktop versions of the services a window run needs; GameSession calls these
 * factories while preparing and skips them when headless.
 */
#include <filesystem>
#include "app/HostServices.h"
#include "online/DesktopReminders.h"
#include "platform/core/Log.h"
#include "platform/device/DesktopReachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/TextDownload.h"
#include "platform/store/SecretServiceCredentialStore.h"

namespace host {

// The desktop's keyring when one answers at once, filed under the data folder.
std::unique_ptr<kv::CredentialStore> credentials(const std::string& dir) {
    // An absolute, normalised path files one folder under one name: started in /home/a, both data
    // and ./x/../data give /home/a/data. With ec, a failing absolute() does not throw.
    std::error_code ec;
    std::string why;
    auto creds = kv::SecretServiceCredentialStore::open(std::filesystem::absolute(dir, ec).lexically_normal().string(),
                                                        kv::SecretServiceCredentialStore::kProbeLimit, why);
    if (!creds) kv::Log::info("Credentials in the data folder: " + why);
    // Null is not an error here: GameSession::openStores then opens the file store in the same
    // folder.
    return creds;
}

// The service keeps using prefs, so ~GameSession drops it before the runtime that owns the store.
std::shared_ptr<ReminderService> reminders(kv::PreferenceStore& prefs) {
    return std::make_shared<DesktopReminders>(prefs);
}

std::unique_ptr<kv::NetworkReachability> reachability() { return std::make_unique<kv::DesktopReachability>(); }

std::unique_ptr<kv::TextDownload> textDownload() { return std::make_unique<kv::CurlTextDownload>(); }

std::unique_ptr<kv::UrlOpener> urlOpener() { return std::make_unique<kv::DesktopUrlOpener>(); }

// Every commit is on disk when it returns.
void keepStoresDurable() {}

}  // namespace host
