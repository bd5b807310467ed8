// The game's own output, rendered offline by the headless runner with
// --audio-out and measured like a loudness meter: the menu, a level and a boss
// sit near -16 LUFS, within 3 LU of each other, with true peaks under -1 dBTP.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/WavFile.h"
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

namespace {

struct Rendered {
    std::vector<float> stereo;
    int rate = 0;
};

Rendered render(const std::string& name, const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("korvalis-mix-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string wav = (dir / "out.wav").string();
    fs::create_directories(dir);
    auto r = runKorvalis("--headless " + args + " --data-dir " + dir.string() + " --audio-out " + wav);
    Rendered out;
    std::string error;
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(kv::WavFile::read(wav, out.stereo, out.rate, error)) << error;
    fs::remove_all(dir);
    return out;
}

}  // namespace

TEST(MixLoudness, TheMenuALevelAndABossSitAtMobileLoudnessWithoutOvers) {
    struct Case {
        const char* what;
        const char* args;
        double seconds;
    };
    const Case cases[] = {
        {"the main menu", "--scene 44 --seconds 20", 20},
        {"Earth level 2, played", "--scene 9 --autoplay --seconds 30", 30},
        {"the Earth's boss, played", "--scene 22 --autoplay --seconds 30", 30},
    };
    std::vector<double> loudness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rendered r = render(std::to_string(loudness.size()), c.args);
        EXPECT_EQ(r.rate, 44100);
        EXPECT_NEAR(double(r.stereo.size()) / 2 / 44100, c.seconds, 0.02);
        const double lufs = kv::LoudnessMeter::integratedLufs(r.stereo, r.rate);
        const double peak = kv::LoudnessMeter::truePeakDbtp(r.stereo);
        std::printf("%-28s %6.1f LUFS  %5.1f dBTP\n", c.what, lufs, peak);
        EXPECT_NEAR(lufs, -16.0, 2.0);
        EXPECT_LE(peak, -1.0);
        loudness.push_back(lufs);
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*loudest - *quietest, 3.0);
}
