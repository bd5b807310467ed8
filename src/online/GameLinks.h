#pragma once
// The outside addresses of this build (CMake cache variables KORVALIS_STORE_URL,
// KORVALIS_TRAILER_URL, KORVALIS_VERSION_URL). By default they point at the
// game's own backend: its page is the store page, its /version the latest version.
#ifndef KORVALIS_STORE_URL
#define KORVALIS_STORE_URL "http://127.0.0.1:8080/"
#endif
#ifndef KORVALIS_TRAILER_URL
#define KORVALIS_TRAILER_URL "http://127.0.0.1:8080/#trailer"
#endif
#ifndef KORVALIS_VERSION_URL
#define KORVALIS_VERSION_URL "http://127.0.0.1:8080/version"
#endif

namespace GameLinks {
inline constexpr const char* storePage = KORVALIS_STORE_URL;
inline constexpr const char* trailer = KORVALIS_TRAILER_URL;
inline constexpr const char* latestVersionText = KORVALIS_VERSION_URL;
}  // namespace GameLinks
