#pragma once
// The outside addresses of this build (CMake cache variables KORVALIS_STORE_URL,
// KORVALIS_TRAILER_URL, KORVALIS_VERSION_URL). The store page and the trailer are
// shared with other people, so left empty they are the game's public page
// (https://korvalis.io/ and its #trailer), never an address of this machine. The
// latest version text, left empty, follows the game's backend wherever it runs:
// its /version.
#include <string>

namespace GameLinks {
// The backend the empty settings follow (its base address, http://host:port).
void followBackend(const std::string& baseUrl);
std::string backend();
std::string storePage();
std::string trailer();
std::string latestVersionText();
}  // namespace GameLinks
