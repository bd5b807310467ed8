#pragma once
// The game's public face on its backend: the latest version number the game
// checks against (GET /version, plain text) and the game's own page at the
// root (GET /), which is also the default store page of the game's builds.
// The web build under /play is WebBuild's.
#include "Router.h"

#include <string>

#include "Service.h"

namespace ksrv {

void addGamePages(Router& server, Service& service);

// The page at the root, for the given latest version.
std::string gamePage(int latestVersion);

}  // namespace ksrv
