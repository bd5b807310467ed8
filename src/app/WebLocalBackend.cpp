// In the browser the game's own server is the one that served the page: the game
// talks to the address it came from. Under Node (the headless runner) there is
// none, and the run plays without a server, saying nothing, as its traces must
// match the desktop's.
#include <emscripten.h>
#include "app/LocalBackend.h"

namespace ksrv {
class BackendServer {
public:
    std::string origin;
};
}  // namespace ksrv

LocalBackend::LocalBackend(std::unique_ptr<ksrv::BackendServer> server) : server_(std::move(server)) {}
LocalBackend::~LocalBackend() = default;

std::unique_ptr<LocalBackend> LocalBackend::start(const std::string&, const std::string&, std::string& error) {
    char origin[512];
    const int length = EM_ASM_INT(
        {
            if (typeof location === 'undefined' || !location.origin || location.origin === 'null') return 0;
            stringToUTF8(location.origin, $0, $1);
            return lengthBytesUTF8(location.origin);
        },
        origin, static_cast<int>(sizeof origin));
    error.clear();
    if (length <= 0 || length >= static_cast<int>(sizeof origin)) return nullptr;
    auto page = std::make_unique<ksrv::BackendServer>();
    page->origin.assign(origin, static_cast<std::size_t>(length));
    return std::unique_ptr<LocalBackend>(new LocalBackend(std::move(page)));
}

std::string LocalBackend::baseUrl() const { return server_->origin; }
