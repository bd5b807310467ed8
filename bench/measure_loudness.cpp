// Measures a WAV file that `korvalis --headless --audio-out FILE` wrote:
// integrated loudness, true peak and, with a step in seconds, the loudness of
// each step (the mean of its 400 ms blocks) to see where a run is loud or quiet.
//   measure_loudness FILE [STEP]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/WavFile.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: measure_loudness FILE [STEP]\n");
        return 2;
    }
    std::vector<float> stereo;
    int rate = 0;
    std::string error;
    if (!kv::WavFile::read(argv[1], stereo, rate, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%.1f s  %.1f LUFS integrated  %.1f dBTP  (300 Hz high-pass: %.1f LUFS)\n",
                double(stereo.size()) / 2 / rate, kv::LoudnessMeter::integratedLufs(stereo, rate),
                kv::LoudnessMeter::truePeakDbtp(stereo),
                kv::LoudnessMeter::integratedLufs(kv::LoudnessMeter::highPassed(stereo, rate, 300), rate));
    if (argc < 3) return 0;
    const double step = std::atof(argv[2]);
    const auto blocks = kv::LoudnessMeter::momentaryLufs(stereo, rate);  // one per 100 ms
    const std::size_t per = std::size_t(std::max(1.0, step * 10));
    for (std::size_t i = 0; i < blocks.size(); i += per) {
        double power = 0;
        std::size_t n = 0;
        for (std::size_t j = i; j < std::min(blocks.size(), i + per); ++j, ++n)
            power += blocks[j] > kv::LoudnessMeter::kSilence ? std::pow(10.0, (blocks[j] + 0.691) / 10) : 0.0;
        std::printf("%7.1f s  %6.1f LUFS\n", double(i) / 10, power > 0 ? -0.691 + 10 * std::log10(power / double(n)) : -200.0);
    }
    return 0;
}
