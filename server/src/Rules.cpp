/*
 * Checks and normalises what players type, throwing an ApiError with status 400 on a refusal.
 * Lengths of passwords and display names are counted in code points, not bytes.
 */
#include "Rules.h"

#include "Http.h"

namespace ksrv {

std::size_t codePoints(const std::string& utf8) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: C3 A9, one accented letter,
    // counts 1.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string normalEmail(const std::string& email) {
    const ApiError invalid(400, "InvalidEmailAddress", "The e-mail address is not valid.");
    if (email.empty() || email.size() > 254) throw invalid;
    for (unsigned char c : email)
        if (c <= 0x20 || c == 0x7F) throw invalid;
    const auto at = email.find('@');
    // Exactly one @ is allowed, and not in first place.
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) throw invalid;
    const std::string domain = email.substr(at + 1);
    const auto dot = domain.find('.');
    if (dot == std::string::npos || domain.front() == '.' || domain.back() == '.') throw invalid;
    return asciiLower(email);
}

void checkPassword(const std::string& password) {
    const std::size_t length = codePoints(password);
    if (length < 6 || length > 128)
        throw ApiError(400, "InvalidPassword", "The password must be between 6 and 128 characters.");
}

std::string displayNameKey(const std::string& name) { return asciiLower(name); }

void checkDisplayName(const std::string& name) {
    const ApiError invalid(400, "InvalidDisplayName", "The display name must be 3 to 25 printable characters.");
    const std::size_t length = codePoints(name);
    if (length < 3 || length > 25) throw invalid;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) throw invalid;
        // C1 control characters: U+0080..U+009F, encoded C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0) throw invalid;
    }
}

}  // namespace ksrv
