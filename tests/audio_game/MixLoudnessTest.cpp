// The game's own output, rendered offline by the headless runner with
// --audio-out and measured like a loudness meter: the menu, a level and a boss
// sit near -16 LUFS, within 3 LU of each other, with true peaks under -1 dBTP.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    std::string trace;
};

Rendered render(const std::string& name, const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("korvalis-mix-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string wav = (dir / "out.wav").string();
    fs::create_directories(dir);
    const std::string trace = (dir / "trace.jsonl").string();
    auto r = runKorvalis("--headless " + args + " --data-dir " + dir.string() + " --audio-out " + wav +
                         " --trace " + trace);
    Rendered out;
    std::ifstream traced(trace);
    out.trace.assign(std::istreambuf_iterator<char>(traced), {});
    std::string error;
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(kv::WavFile::read(wav, out.stereo, out.rate, error)) << error;
    fs::remove_all(dir);
    return out;
}

// The longest run of frames where both sides are silent, in seconds, from `from` on.
double longestSilence(const std::vector<float>& stereo, int rate, double from, double& at) {
    std::size_t run = 0, longest = 0;
    for (std::size_t f = std::size_t(from * rate); 2 * f + 1 < stereo.size(); ++f) {
        const bool silent = std::fabs(stereo[2 * f]) < 1e-4f && std::fabs(stereo[2 * f + 1]) < 1e-4f;
        run = silent ? run + 1 : 0;
        if (run > longest) {
            longest = run;
            at = double(f + 1 - run) / rate;
        }
    }
    return double(longest) / rate;
}

// The scenes the run went through, in order.
std::vector<int> scenesOf(const std::string& trace) {
    std::vector<int> scenes;
    const std::string mark = "\"ev\":\"scene\",\"build\":";
    for (std::size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1))
        scenes.push_back(std::atoi(trace.c_str() + at + mark.size()));
    return scenes;
}

}  // namespace

TEST(MixLoudness, TheSoundNeverFallsSilentAcrossAChangeOfScene) {
    struct Case {
        const char* what;
        const char* args;
        std::vector<int> scenes;
    };
    const Case cases[] = {
        // The map's song paused by a level button, the level loading behind its story, the level's song.
        {"from the map into Earth level 1", "--scene 2 --autoplay --seconds 8", {2, 4, 8}},
        // The level's song as the won screen loads, the menu song held by its map button, the map.
        {"from Earth level 2 to the map", "--scene 9 --autoplay --seconds 80", {9, 6, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rendered r = render("gap", c.args);
        EXPECT_EQ(scenesOf(r.trace), c.scenes);
        double at = 0;
        const double gap = longestSilence(r.stereo, r.rate, 0.05, at);  // past the first song's fade-in
        EXPECT_LE(gap, 0.010) << "silent for " << gap * 1000 << " ms at " << at << " s";
    }
}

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
