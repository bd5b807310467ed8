// The browser's services. The page (web/shell.html) keeps the JavaScript half:
// the storage copy, notifications and the first tap's full screen and sound.
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <cstring>
#include "app/HostServices.h"
#include "platform/core/Log.h"
#include "online/WebReminders.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/TextDownload.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/DurableWrites.h"

namespace {

// The browser's own idea of the connection.
class WebReachability : public kv::NetworkReachability {
public:
    kv::Reachability current() const override {
        const bool online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
        return online ? kv::Reachability::ReachableViaLocalNetwork : kv::Reachability::NotReachable;
    }
};

// A new tab, cut off from the game's page.
class WebUrlOpener : public kv::UrlOpener {
protected:
    bool hand(const std::string& url) override {
        kv::Trace::get().emit("open-url", {{"url", url}, {"program", "browser"}});
        return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str());
    }
};

// A short text by GET through the browser's fetch.
class WebTextDownload : public kv::TextDownload {
public:
    std::shared_ptr<const kv::TextDownloadResult> start(const std::string& url) override {
        auto result = std::make_shared<kv::TextDownloadResult>();
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = kTimeoutMs;
        attr.userData = new std::shared_ptr<kv::TextDownloadResult>(result);
        attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
            std::unique_ptr<std::shared_ptr<kv::TextDownloadResult>> r(
                static_cast<std::shared_ptr<kv::TextDownloadResult>*>(fetch->userData));
            if (fetch->status == 200 && fetch->numBytes <= kMaxBytes)
                (*r)->succeed(std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
            else (*r)->fail("the download failed (HTTP " + std::to_string(fetch->status) + ")");
            emscripten_fetch_close(fetch);
        };
        emscripten_fetch(&attr, url.c_str());
        return result;
    }

private:
    static constexpr unsigned long kTimeoutMs = 15000;
    static constexpr unsigned long long kMaxBytes = 64 * 1024;
};

}  // namespace

namespace host {

// No keyring in a browser: the sealed file store keeps the sign-in in the page's storage.
std::unique_ptr<kv::CredentialStore> credentials(const std::string&) { return nullptr; }

std::shared_ptr<ReminderService> reminders(kv::PreferenceStore&) { return std::make_shared<WebReminders>(); }

std::unique_ptr<kv::NetworkReachability> reachability() { return std::make_unique<WebReachability>(); }

std::unique_ptr<kv::TextDownload> textDownload() { return std::make_unique<WebTextDownload>(); }

std::unique_ptr<kv::UrlOpener> urlOpener() { return std::make_unique<WebUrlOpener>(); }

// The data folder lives in memory and is copied to the browser's storage after each
// commit (one copy at a time, the last one again when writes came in meanwhile).
// Under Node the files are the machine's own and nothing needs copying.
void keepStoresDurable() {
    kv::DurableWrites::install([] {
        EM_ASM({ if (Module.korvalisPersist) Module.korvalisPersist(); });
    });
}

}  // namespace host
