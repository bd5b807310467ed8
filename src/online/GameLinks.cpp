#include "online/GameLinks.h"

#ifndef KORVALIS_STORE_URL
#define KORVALIS_STORE_URL ""
#endif
#ifndef KORVALIS_TRAILER_URL
#define KORVALIS_TRAILER_URL ""
#endif
#ifndef KORVALIS_VERSION_URL
#define KORVALIS_VERSION_URL ""
#endif

namespace {
// The game's public page: what a player shares, and where the store buttons lead, when the
// build names no other. Never the backend, which may sit on this machine's loopback.
constexpr const char* kPublicPage = "https://korvalis.io/";

std::string publicOr(const char* setting, const char* anchor) {
    return setting[0] != '\0' ? std::string(setting) : std::string(kPublicPage) + anchor;
}

// Where scripts/serve puts the backend, until the game knows its own.
std::string g_backend = "http://127.0.0.1:8080";

std::string setOr(const char* setting, const char* path) {
    if (setting[0] != '\0') return setting;
    // Trailing slashes are cut from a copy, so "host/" and "/version" join as "host/version".
    std::string base = g_backend;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}
}  // namespace

namespace GameLinks {
void followBackend(const std::string& baseUrl) { g_backend = baseUrl; }
std::string backend() { return g_backend; }
std::string storePage() { return publicOr(KORVALIS_STORE_URL, ""); }
std::string trailer() { return publicOr(KORVALIS_TRAILER_URL, "#trailer"); }
std::string latestVersionText() { return setOr(KORVALIS_VERSION_URL, "/version"); }
}  // namespace GameLinks
