#pragma once
// The services a window run takes from the machine it runs on: the desktop's
// (DesktopHost.cpp) or the browser's (WebHost.cpp). Headless runs use none of them.
#include <memory>
#include <string>

namespace kv {
class CredentialStore;
class PreferenceStore;
}  // namespace kv
class ReminderService;
namespace kv {
class NetworkReachability;
class TextDownload;
class UrlOpener;
}  // namespace kv

namespace host {

// The credential store the host keeps for the data folder `dir`; null (with the
// reason logged) when it has none, and the sealed file store serves.
std::unique_ptr<kv::CredentialStore> credentials(const std::string& dir);
// Where reminders go; `prefs` outlives the service.
std::shared_ptr<ReminderService> reminders(kv::PreferenceStore& prefs);
// The connection, the download of the latest version text and the opening of addresses.
std::unique_ptr<kv::NetworkReachability> reachability();
std::unique_ptr<kv::TextDownload> textDownload();
std::unique_ptr<kv::UrlOpener> urlOpener();
// What the stores need once a write is committed.
void keepStoresDurable();

}  // namespace host
