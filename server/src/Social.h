#pragma once
// The open social network's client API for the game's own accounts: app
// registration, OAuth 2 sign-in (an HTML page for the e-mail and password,
// codes bound to the app and its redirect address, S256 proof for native
// apps), tokens and their revocation, the signed-in account with its picture,
// posts and the public timeline.
#include "Router.h"

#include "Service.h"

namespace ksrv {

void addSocialRoutes(Router& server, Service& service);
// The account, picture, post and timeline half, added by addSocialRoutes.
void addSocialApiRoutes(Router& server, Service& service);
// The instance, node discovery, the fixed lists and the API's preflight, added by addSocialRoutes.
void addSocialInstanceRoutes(Router& server, Service& service);

}  // namespace ksrv
