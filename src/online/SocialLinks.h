#pragma once
// The social settings of this build (CMake cache variables KORVALIS_SOCIAL_SERVER,
// KORVALIS_SOCIAL_CLIENT_ID, KORVALIS_SHARE_PICTURE_URL). Left empty, as by
// default, the social server is the game's backend (GameLinks), and the game
// registers itself as an app on whichever server the player signs in to.
#include <string>

namespace SocialLinks {
std::string server();    // where sign-in goes unless the player types another server
std::string clientId();  // an app registered on that server beforehand; empty: register on first sign-in
// Empty by default: a post on the network takes its preview from the store page it links.
std::string sharePicture();
// A typed server address: https:// is added to a bare host name; anything but
// http(s) with a host, or with spaces, is refused (empty).
std::string normalServer(const std::string& typed);
}  // namespace SocialLinks
