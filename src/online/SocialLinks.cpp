/*
 * Supplies the social settings from build-time macros, each defaulting to empty, and checks server
 * addresses. Configured, fallback and typed addresses all go through normalServer(), so callers
 * get either scheme plus host, with an optional port, or an empty string.
 */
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
    // A configured server that normalServer() refuses gives an empty result; the backend is not
    // tried in its place.
    if (KORVALIS_SOCIAL_SERVER[0] != '\0') return normalServer(KORVALIS_SOCIAL_SERVER);
    return normalServer(GameLinks::backend());
}

std::string clientId() { return KORVALIS_SOCIAL_CLIENT_ID; }

std::string sharePicture() { return KORVALIS_SHARE_PICTURE_URL; }

std::string normalServer(const std::string& typed) {
    const std::size_t begin = typed.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    std::string url = typed.substr(begin, typed.find_last_not_of(" \t") - begin + 1);
    if (url.find("://") == std::string::npos) url = "https://" + url;
    std::string scheme;
    for (const char* s : {"https://", "http://"})
        if (url.rfind(s, 0) == 0) scheme = s;
    if (scheme.empty()) return {};
    std::string host = url.substr(scheme.size());
    while (!host.empty() && host.back() == '/') host.pop_back();
    // A host name or an address, and a port: no path, no user, nothing else.
    const std::size_t colon = host.rfind(':');
    const bool bracketed = !host.empty() && host.front() == '[';
    // An IPv6 host has colons of its own, so only one after the bracket starts a port: "[::1]:80"
    // splits into "[::1]" and "80", while "[::1]" stays whole.
    const std::size_t portAt = colon != std::string::npos && (!bracketed || colon > host.find(']')) ? colon : host.size();
    // The "0" only lets an address without a port pass the check below; it is not returned. A
    // trailing colon, as in "myhost:", gives an empty port and is refused.
    const std::string name = host.substr(0, portAt), port = portAt < host.size() ? host.substr(portAt + 1) : "0";
    const char* allowed = bracketed ? "0123456789abcdefABCDEF:.[]" : "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
    if (name.empty() || name.find_first_not_of(allowed) != std::string::npos || name.front() == '.' || name.front() == '-')
        return {};
    if (bracketed && (name.back() != ']' || name.find(']') != name.size() - 1)) return {};
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return {};
    return scheme + host;
}

}  // namespace SocialLinks
