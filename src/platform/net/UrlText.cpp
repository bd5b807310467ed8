/*
 * Percent-encodes text byte by byte, so the two UTF-8 bytes of é become %C3%A9.
 */
#include "platform/net/UrlText.h"
#include <cctype>

namespace kv {

std::string percentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so isalnum() gets no negative value and c >> 4 stays within 0 to 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace kv
