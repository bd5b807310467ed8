/*
 * Draws a square picture with up to two initials on a coloured background and returns it as PNG
 * bytes in memory. The account id alone picks the colour and the name alone picks the letters, so
 * the same input gives the same picture. avatarPng fills a plain RGB buffer, paints each glyph dot
 * as a block of pixels, then hands the rows to libpng, which passes its output to writeToVector.
 * Failures inside libpng come out as std::runtime_error.
 */
#include "AvatarPicture.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace ksrv {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// Role and world colours of the game's art, dark enough for light letters.
constexpr std::array<Rgb, 8> kBackgrounds = {{{0x1E, 0x6F, 0xD9}, {0x6B, 0x3F, 0xA0}, {0xC1, 0x44, 0x0E},
                                              {0x1F, 0x8A, 0x7A}, {0x2E, 0x5B, 0xFF}, {0x7A, 0x6A, 0x58},
                                              {0xB4, 0x53, 0x09}, {0x3F, 0xA3, 0x4D}}};
constexpr Rgb kLetters{0xEA, 0xF2, 0xFF};

// Letters and digits on a 5 x 7 grid, one row per byte, the leftmost column in bit 4.
constexpr int kGlyphColumns = 5, kGlyphRows = 7;
using Glyph = std::array<std::uint8_t, kGlyphRows>;
// The order is fixed by glyphOf, which computes the index: A to Z at 0 to 25, then 0 to 9 at 26 to
// 35.
constexpr std::array<Glyph, 36> kGlyphs = {{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // A B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},  // C D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // E F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // G H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // I J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // K L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // M N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // O P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // Q R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // S T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // U V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // W X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Y Z
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 0 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 2 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 4 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 6 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 8 9
}};
constexpr Glyph kUnknown = {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04};  // ?

// Small letters share the capitals' glyphs, and '7' becomes index 26 + 7 = 33. Everything else,
// including each byte of a non-ASCII letter, gets kUnknown.
const Glyph& glyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return kGlyphs[static_cast<std::size_t>(c - 'A')];
    if (c >= '0' && c <= '9') return kGlyphs[static_cast<std::size_t>(26 + c - '0')];
    return kUnknown;
}

// Up to two initials: the first letters of the first two words, else the first letter.
std::string initials(const std::string& name) {
    std::string out;
    bool wordStart = true;
    for (char c : name) {
        const bool separator = c == ' ' || c == '.' || c == '_' || c == '-';
        // Several separators in a row leave wordStart set, so "ana--b c" gives "ab". This works on
        // bytes, so a word that starts with a non-ASCII letter contributes only that letter's
        // first byte.
        if (!separator && wordStart && out.size() < 2) out += c;
        wordStart = separator;
    }
    // An empty name, or one of separators only, still yields one character, so there is always
    // something to draw.
    return out.empty() ? "?" : out;
}

// libpng calls this repeatedly with pieces of the file; the pointer is the vector given to
// png_set_write_fn, and each piece goes at its end.
void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

std::vector<unsigned char> avatarPng(const std::string& accountId, const std::string& name) {
    std::uint32_t pick = 2166136261u;  // FNV-1a of the id: one colour per account, every time
    for (unsigned char c : accountId) pick = (pick ^ c) * 16777619u;
    // Changing the number or order of the backgrounds changes the colour of existing accounts.
    const Rgb back = kBackgrounds[pick % kBackgrounds.size()];

    const int size = kAvatarSize;
    // Three bytes per pixel, row after row without padding, which is the layout png_write_row gets
    // below.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = back.r;
        rgb[i + 1] = back.g;
        rgb[i + 2] = back.b;
    }
    const std::string letters = initials(name);
    // One letter takes 5 * 40 = 200 by 280 pixels; two take 2 * 160 + 32 = 352 by 224. kAvatarSize
    // must be at least 352, or left turns negative and the painting below leaves the buffer.
    const int cell = letters.size() == 1 ? 40 : 32;  // pixels per glyph dot
    const int gap = cell;
    const int width = static_cast<int>(letters.size()) * kGlyphColumns * cell + (static_cast<int>(letters.size()) - 1) * gap;
    const int left = (size - width) / 2, top = (size - kGlyphRows * cell) / 2;
    for (std::size_t n = 0; n < letters.size(); ++n) {
        const Glyph& g = glyphOf(letters[n]);
        // With two letters the second starts 160 + 32 = 192 pixels to the right of the first.
        const int x0 = left + static_cast<int>(n) * (kGlyphColumns * cell + gap);
        for (int row = 0; row < kGlyphRows; ++row)
            for (int col = 0; col < kGlyphColumns; ++col) {
                // Column 0 tests bit 4 and column 4 tests bit 0; a clear bit leaves the background
                // showing.
                if (!(g[static_cast<std::size_t>(row)] & (0x10 >> col))) continue;
                for (int y = top + row * cell; y < top + (row + 1) * cell; ++y)
                    for (int x = x0 + col * cell; x < x0 + (col + 1) * cell; ++x) {
                        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * size + x) * 3];
                        p[0] = kLetters.r;
                        p[1] = kLetters.g;
                        p[2] = kLetters.b;
                    }
            }
    }

    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures: info is also null when png could not be created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("the PNG library cannot start");
    }
    // libpng reports an error by jumping back here with a nonzero result, so this must stand
    // before the writing calls. Both vectors are created earlier, so the throw still frees them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the picture could not be encoded");
    }
    png_set_write_fn(png, &out, writeToVector, nullptr);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go from top to bottom, exactly as many as the header announced, between png_write_info
    // and png_write_end.
    for (int y = 0; y < size; ++y) png_write_row(png, &rgb[static_cast<std::size_t>(y) * size * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace ksrv
