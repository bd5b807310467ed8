#pragma once
// The outside addresses of this build (CMake cache variables KORVALIS_STORE_URL,
// KORVALIS_TRAILER_URL, KORVALIS_VERSION_URL). Left empty, as by default, they
// follow the game's backend, wherever it runs (the game's own in-process one sits
// on a free port): its page is the store page, its /version the latest version.
#include <string>

namespace GameLinks {
// The backend the empty settings follow (its base address, http://host:port).
void followBackend(const std::string& baseUrl);
std::string backend();
std::string storePage();
std::string trailer();
std::string latestVersionText();
}  // namespace GameLinks
