#include "online/SocialLinks.h"
#include "online/GameLinks.h"

#ifndef KORVALIS_SOCIAL_SERVER
#define KORVALIS_SOCIAL_SERVER ""
#endif
#ifndef KORVALIS_SOCIAL_CLIENT_ID
#define KORVALIS_SOCIAL_CLIENT_ID ""
#endif
#ifndef KORVALIS_SHARE_PICTURE_URL
#define KORVALIS_SHARE_PICTURE_URL ""
#endif

namespace SocialLinks {

std::string server() {
    if (KORVALIS_SOCIAL_SERVER[0] != '\0') return normalServer(KORVALIS_SOCIAL_SERVER);
    return normalServer(GameLinks::backend());
}

std::string clientId() { return KORVALIS_SOCIAL_CLIENT_ID; }

std::string sharePicture() { return KORVALIS_SHARE_PICTURE_URL; }

std::string normalServer(const std::string& typed) {
    std::size_t begin = typed.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    std::string url = typed.substr(begin, typed.find_last_not_of(" \t") - begin + 1);
    if (url.find("://") == std::string::npos) url = "https://" + url;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return {};
    while (!url.empty() && url.back() == '/') url.pop_back();
    const std::size_t host = url.find("://") + 3;
    if (host >= url.size()) return {};
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F || c == '?' || c == '#') return {};
    return url;
}

}  // namespace SocialLinks
