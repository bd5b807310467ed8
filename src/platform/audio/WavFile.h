#pragma once
#include <string>
#include <vector>

namespace kv {

// Interleaved stereo in a WAV file of 32-bit float samples, as the mixer makes it.
struct WavFile {
    static bool write(const std::string& path, const std::vector<float>& stereo, int sampleRate,
                      std::string& error);
    // Reads what write() wrote (32-bit float, two channels); false with a reason otherwise.
    static bool read(const std::string& path, std::vector<float>& stereo, int& sampleRate, std::string& error);
};

} // namespace kv
