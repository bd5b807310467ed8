/*
 * Builds a PNG in memory and passes it on to be written as a whole file. Each row is packed to 3
 * or 4 bytes per pixel, filtered against the row above and appended to one raw buffer behind its
 * filter number. That buffer is then deflated in one go into a single IDAT chunk between IHDR and
 * IEND.
 */
#include "platform/render/PngWriter.h"
#include <cstdlib>
#include <cstring>
#include <zlib.h>
#include "platform/core/WholeFile.h"

namespace kv {

namespace {

// Most significant byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// The length counts the data alone, but the checksum covers type and data. That is why `start` is
// taken after the length is written and the CRC runs over n + 4 bytes.
void chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t n) {
    put32(out, static_cast<std::uint32_t>(n));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (n) out.insert(out.end(), data, data + n);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(n + 4));
    put32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour closest to a + b - c. With a = 10, b = 20, c = 12 the estimate is 18, the
// distances are 8, 2 and 6, and b wins. Ties go to a, then b; a PNG reader repeats this order, so
// changing it would corrupt pictures.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filters one row with each of the five PNG filters and keeps the one with the
// smallest sum of magnitudes, the usual cheap guess at what compresses best.
void filterRow(const unsigned char* row, const unsigned char* prev, std::size_t n, std::size_t bpp,
               std::vector<unsigned char>& out, std::vector<unsigned char>& trial) {
    // Negative means nothing tried yet, so filter 0 is taken first; later ones must be strictly
    // better, and a tie keeps the lower number.
    long bestScore = -1;
    unsigned char bestType = 0;
    std::vector<unsigned char> best(n);
    trial.resize(n);
    for (unsigned char type = 0; type < 5; ++type) {
        long score = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The left neighbour is a whole pixel back, so red is predicted from red. Neighbours
            // outside the picture count as 0.
            int a = i >= bpp ? row[i - bpp] : 0;
            int b = prev ? prev[i] : 0;
            int c = (prev && i >= bpp) ? prev[i - bpp] : 0;
            int predicted = 0;
            switch (type) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = paeth(a, b, c); break;
            default: break;
            }
            // The difference wraps modulo 256: 3 - 5 is stored as 254 and scored as 2, its size
            // when read as a signed byte.
            auto v = static_cast<unsigned char>(row[i] - predicted);
            trial[i] = v;
            score += v < 128 ? v : 256 - v;
        }
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            bestType = type;
            // The swap saves a copy; the old best becomes scratch space for the next filter.
            best.swap(trial);
            trial.resize(n);
        }
    }
    out.push_back(bestType);
    out.insert(out.end(), best.begin(), best.end());
}

}  // namespace

std::vector<unsigned char> PngWriter::encode(const PixelBuffer& picture, bool keepAlpha) {
    const int w = picture.width, h = picture.height;
    const std::size_t bpp = keepAlpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * bpp;
    std::vector<unsigned char> raw;
    raw.reserve((rowBytes + 1) * h);
    std::vector<unsigned char> row(rowBytes), prev(rowBytes), trial;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = picture.at(0, y);
        for (int x = 0; x < w; ++x) std::memcpy(&row[x * bpp], src + x * 4, bpp);
        filterRow(row.data(), y ? prev.data() : nullptr, rowBytes, bpp, raw, trial);
        // `prev` now holds this row unfiltered, which the next row's filters predict from; the
        // other buffer is fully overwritten.
        row.swap(prev);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    // The buffer was sized for the worst case; `packedSize` now holds the length really used.
    packed.resize(packedSize);

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    // 8 bits, RGB or RGBA, deflate, standard filters, no interlace
    header.insert(header.end(), {8, static_cast<unsigned char>(keepAlpha ? 6 : 2), 0, 0, 0});
    chunk(out, "IHDR", header.data(), header.size());
    chunk(out, "IDAT", packed.data(), packed.size());
    chunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngWriter::write(const std::string& path, const PixelBuffer& picture, std::string& error, bool keepAlpha) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    auto bytes = encode(picture, keepAlpha);
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace kv
