/*
 * Stores interleaved stereo floats as a WAV file and loads them back. Writing puts a fixed 44-byte
 * header before the raw samples; reading takes the whole file into memory and walks its chunks, so
 * extra chunks before the sound are skipped. Both directions share the little-endian helpers and
 * the format code, which must stay in step.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kv {

namespace {

// Least significant byte first: 0x01020304 goes out as 04 03 02 01.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
// The caller makes sure four bytes exist at `at`. The cast to unsigned stops a byte above 0x7f
// from sign-extending over the others.
std::uint32_t get32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(in[at + std::size_t(i)]);
    return v;
}
std::uint16_t get16(const std::string& in, std::size_t at) {
    return std::uint16_t(std::uint8_t(in[at]) | (std::uint8_t(in[at + 1]) << 8));
}

constexpr std::uint16_t kFloatFormat = 3;

}  // namespace

bool WavFile::write(const std::string& path, const std::vector<float>& stereo, int rate, std::string& error) {
    const std::uint32_t dataBytes = std::uint32_t(stereo.size() * sizeof(float));
    std::string head;
    head += "RIFF";
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    put32(head, 36 + dataBytes);
    head += "WAVEfmt ";
    put32(head, 16);
    put16(head, kFloatFormat);
    put16(head, 2);
    put32(head, std::uint32_t(rate));
    // Bytes per second: 48000 frames of two 4-byte samples make 384000.
    put32(head, std::uint32_t(rate) * 2 * 4);
    put16(head, 8);
    put16(head, 32);
    head += "data";
    put32(head, dataBytes);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) {
        f.write(head.data(), std::streamsize(head.size()));
        // The samples little-endian, as every machine the game runs on keeps them.
        f.write(reinterpret_cast<const char*>(stereo.data()), std::streamsize(dataBytes));
    }
    // A failed open skips the writes and is reported here too.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WavFile::read(const std::string& path, std::vector<float>& stereo, int& rate, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    const std::string in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and also ends here.
    if (in.size() < 12 || in.compare(0, 4, "RIFF") || in.compare(8, 4, "WAVE")) {
        error = path + ": not a WAV file";
        return false;
    }
    bool format = false;
    for (std::size_t at = 12; at + 8 <= in.size();) {
        const std::string id = in.substr(at, 4);
        const std::size_t size = get32(in, at + 4), body = at + 8;
        // A chunk claiming more bytes than the file holds ends the search.
        if (body + size > in.size()) break;
        if (id == "fmt " && size >= 16) {
            if (get16(in, body) != kFloatFormat || get16(in, body + 2) != 2 || get16(in, body + 14) != 32) {
                error = path + ": not 32-bit float stereo";
                return false;
            }
            rate = int(get32(in, body + 4));
            format = true;
        } else if (id == "data" && format) {
            // Whole floats only; up to three stray bytes at the end are dropped.
            stereo.resize(size / sizeof(float));
            std::memcpy(stereo.data(), in.data() + body, stereo.size() * sizeof(float));
            return true;
        }
        // Chunks start on even offsets, so a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    error = path + ": no sound in it";
    return false;
}

}  // namespace kv
