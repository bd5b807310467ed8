#pragma once
// The game's public face on its backend: the latest version number the game
// checks against (GET /version, plain text) and the game's own page at the
// root (GET /), which is also the default store page of the game's builds.
#include "Router.h"

#include <string>

#include "Service.h"

namespace ksrv {

void addGamePages(Router& server, Service& service);

// The game's web build (the folder scripts/web fills) as static files under /play;
// /play itself leads to the game's page. False when `folder` is not a folder.
bool addWebBuild(Router& server, const std::string& folder, std::string& error);
constexpr const char* kWebBuildPath = "/play";
constexpr const char* kWebBuildPage = "/play/korvalis.html";

// The page at the root, for the given latest version.
std::string gamePage(int latestVersion);

}  // namespace ksrv
