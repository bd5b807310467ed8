/*
 * Checks and normalises the text players type in: e-mail addresses, passwords and display names. A
 * check returns quietly or throws an ApiError with status 400, one message per kind of text.
 * Lengths of passwords and names are counted in code points, not bytes, and lower-casing touches
 * ASCII letters only.
 */
#include "Rules.h"

#include <algorithm>
#include <vector>

#include "Http.h"

namespace ksrv {

// Counts the bytes that aren't UTF-8 continuation bytes (10xxxxxx): "né" is three bytes and counts
// as 2. It doesn't check that the text is well formed.
std::size_t codePoints(const std::string& utf8) {
    std::size_t count = 0;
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
    // This limit is in bytes.
    if (email.empty() || email.size() > 254) throw invalid;
    for (unsigned char c : email)
        if (c <= 0x20 || c == 0x7F) throw invalid;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) throw invalid;
    const std::string domain = email.substr(at + 1);
    const auto dot = domain.find('.');
    // The test for a dot comes first, so front() and back() are never called on an empty domain,
    // as in "a@".
    if (dot == std::string::npos || domain.front() == '.' || domain.back() == '.') throw invalid;
    return asciiLower(email);
}

void checkPassword(const std::string& password) {
    const std::size_t length = codePoints(password);
    if (length < 6 || length > 128)
        throw ApiError(400, "InvalidPassword", "The password must be between 6 and 128 characters.");
}

namespace {

// The code points of UTF-8 text (the JSON reader has already refused malformed text).
std::vector<char32_t> codePointsOf(const std::string& utf8) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For E2
        // 82 AC, extra is 2 and the mask 0x0F, so the point goes 0x2, 0x82, 0x20AC.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        // The size test stops a sequence cut off at the end from reading past the text.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// Marks that turn the direction of the text around them: a name could show as another's.
bool turnsDirection(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Spaces and marks that show nothing on their own.
bool invisible(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0xAD || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 ||
           c == 0x17B5 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || c == 0xFFA0 || (c >= 0xE0000 && c <= 0xE0FFF);
}

}  // namespace

// Accented letters keep their case, so "É" and "é" give different keys.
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
    const std::vector<char32_t> points = codePointsOf(name);
    // One direction mark is enough to refuse a name, while invisible characters refuse it only
    // when nothing else is there: "A B" passes, three spaces don't.
    if (std::any_of(points.begin(), points.end(), turnsDirection) || std::all_of(points.begin(), points.end(), invisible))
        throw invalid;
}

}  // namespace ksrv
