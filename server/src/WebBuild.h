#pragma once
// The game's web build (the folder scripts/web fills) as static files under /play; /play
// itself leads to the game's page. A file is sent as the Brotli or gzip copy made beside it
// at build time when the browser takes that coding. A name with its content's hash in it
// (korvalis.0123456789abcdef.wasm) never changes and is cached for a year; any other file
// (the page, the service worker, the manifest) is asked about again each time and answered
// 304 when the browser's copy is still the one here.
#include <string>
#include <vector>

#include "Router.h"

namespace ksrv {

// False when `folder` is not a folder.
bool addWebBuild(Router& server, const std::string& folder, std::string& error);
constexpr const char* kWebBuildPath = "/play";
constexpr const char* kWebBuildPage = "/play/korvalis.html";

// The coding of the copies the browser takes, best first, from its Accept-Encoding
// ("br", "gzip"; never "identity"): q=0 refuses a coding, "*" stands for those not named.
std::vector<std::string> codingsTaken(const std::string& acceptEncoding);

// Whether an If-None-Match header names this entity tag (weakly compared; "*" names any).
bool namesTag(const std::string& ifNoneMatch, const std::string& tag);

}  // namespace ksrv
