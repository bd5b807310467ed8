/*
 * Turns the bytes of a PNG file into opaque RGBA pixels, so tests can compare a written picture
 * with its source. It walks the chunks first, taking the size from IHDR and joining the IDAT data,
 * then inflates that data in one go and undoes the row filters from top to bottom. The first
 * problem found ends the work with false and a reason in `why`; `out` is only meaningful after
 * true.
 */
#pragma once
// Reads back the PNG files the game writes (8-bit RGB, any standard filter),
// checking every chunk's checksum on the way.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>
#include "platform/render/PixelBuffer.h"

inline bool decodePng(const std::vector<unsigned char>& f, kv::PixelBuffer& out, std::string& why) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (f.size() < 8 || std::memcmp(f.data(), sig, 8) != 0) return why = "no signature", false;
    // PNG stores numbers with the highest byte first. The caller makes sure four bytes are there.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(f[at]) << 24) | (std::uint32_t(f[at + 1]) << 16) | (std::uint32_t(f[at + 2]) << 8) | f[at + 3];
    };
    std::size_t at = 8;
    int w = 0, h = 0;
    std::vector<unsigned char> packed;
    bool ended = false;
    // A chunk is a 4-byte length, a 4-byte type, n data bytes and a 4-byte checksum: 12 + n in
    // all.
    while (at + 12 <= f.size() && !ended) {
        std::uint32_t n = be32(at);
        if (at + 12 + n > f.size()) return why = "chunk runs past the end", false;
        std::string type(reinterpret_cast<const char*>(&f[at + 4]), 4);
        // The checksum covers type and data but not the length, hence n + 4 bytes from the type
        // on.
        if (crc32(0, &f[at + 4], n + 4) != be32(at + 8 + n)) return why = "bad checksum in " + type, false;
        const unsigned char* d = &f[at + 8];
        if (type == "IHDR") {
            w = static_cast<int>(be32(at + 8));
            h = static_cast<int>(be32(at + 12));
            if (d[8] != 8 || d[9] != 2 || d[12] != 0) return why = "not 8-bit RGB without interlace", false;
        } else if (type == "IDAT") {
            // One zlib stream may be split across IDAT chunks at any byte, so the parts are joined
            // before inflating.
            packed.insert(packed.end(), d, d + n);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + n;
    }
    if (!ended || w <= 0 || h <= 0) return why = "incomplete file", false;
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    // Each row starts with its filter byte: 97 pixels take 1 + 291 bytes.
    std::vector<unsigned char> raw((row + 1) * h);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size())
        return why = "bad image data", false;
    out.resize(w, h);
    std::vector<unsigned char> prev(row, 0), cur(row);
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = &raw[y * (row + 1)];
        for (std::size_t i = 0; i < row; ++i) {
            // Left, above and above-left, one pixel (3 bytes) back; outside the picture they count
            // as 0. They are restored bytes, so the order of rows and columns matters.
            int a = i >= 3 ? cur[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0, p = 0;
            switch (src[0]) {
            case 0: break;
            case 1: p = a; break;
            case 2: p = b; break;
            case 3: p = (a + b) / 2; break;
            case 4: {
                // Paeth: the neighbour closest to a + b - c, ties going to a, then b. With 10, 20
                // and 15 the estimate is 15, so c wins.
                int e = a + b - c, pa = std::abs(e - a), pb = std::abs(e - b), pc = std::abs(e - c);
                p = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default: return why = "unknown filter", false;
            }
            // The sum wraps at 256, as the filter's subtraction did.
            cur[i] = static_cast<unsigned char>(src[1 + i] + p);
        }
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            px[0] = cur[x * 3];
            px[1] = cur[x * 3 + 1];
            px[2] = cur[x * 3 + 2];
            px[3] = 255;
        }
        prev.swap(cur);
    }
    return true;
}
