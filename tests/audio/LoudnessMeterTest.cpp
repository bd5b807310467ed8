#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kRate = 44100;

// Both sides alike: `seconds` of a sine at `dbfs` peak.
void appendSine(std::vector<float>& stereo, double hz, double dbfs, double seconds, double phase = 0) {
    const double a = std::pow(10.0, dbfs / 20.0);
    const std::size_t start = stereo.size() / 2, n = std::size_t(seconds * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const float v = float(a * std::sin(2 * M_PI * hz * double(start + i) / kRate + phase));
        stereo.push_back(v);
        stereo.push_back(v);
    }
}

}  // namespace

TEST(LoudnessMeter, ReferenceTonesMeasureAsTheStandardSays) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> parts;  // dBFS, seconds
        double lufs;
    };
    const Case cases[] = {
        {"a 1 kHz tone at -23 dBFS", {{-23, 20}}, -23.0},
        {"at -33 dBFS", {{-33, 20}}, -33.0},
        // The quiet ends lie more than 10 LU under the rest: the relative gate drops them.
        {"quiet, loud, quiet", {{-36, 10}, {-23, 60}, {-36, 10}}, -23.0},
        // Under -70 LUFS counts as silence however long it lasts.
        {"near silence, then a tone", {{-80, 20}, {-23, 20}}, -23.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> s;
        for (auto [db, sec] : c.parts) appendSine(s, 1000, db, sec);
        EXPECT_NEAR(kv::LoudnessMeter::integratedLufs(s, kRate), c.lufs, 0.1);
    }
    EXPECT_EQ(kv::LoudnessMeter::integratedLufs(std::vector<float>(2 * kRate * 2, 0.f), kRate),
              kv::LoudnessMeter::kSilence);
}

TEST(LoudnessMeter, TheTruePeakCountsPeaksBetweenSamples) {
    // A quarter of the sample rate, 45 degrees off: every sample is at 0.707 of the wave's top.
    std::vector<float> s;
    appendSine(s, kRate / 4.0, -6.0, 1.0, M_PI / 4);
    EXPECT_NEAR(kv::LoudnessMeter::samplePeakDbfs(s), -9.0, 0.1);
    EXPECT_NEAR(kv::LoudnessMeter::truePeakDbtp(s), -6.0, 0.3);
}

TEST(LoudnessMeter, APhoneSpeakerModelKeepsTheMidsAndDropsTheBass) {
    // Second order at 300 Hz: 28 dB down at 60 Hz, nothing lost at 1 kHz.
    for (auto [hz, keptDb] : {std::pair{60.0, -28.0}, std::pair{1000.0, 0.0}}) {
        std::vector<float> s;
        appendSine(s, hz, -20, 5);
        const double before = kv::LoudnessMeter::integratedLufs(s, kRate);
        const double after = kv::LoudnessMeter::integratedLufs(kv::LoudnessMeter::highPassed(s, kRate, 300), kRate);
        EXPECT_NEAR(after - before, keptDb, 0.5) << hz << " Hz";
    }
}

TEST(WavFile, WhatIsWrittenReadsBackAndOtherFilesAreRefused) {
    std::vector<float> s;
    appendSine(s, 440, -3, 0.25);
    const std::string path = ::testing::TempDir() + "/korvalis-wav-test.wav";
    std::string error;
    ASSERT_TRUE(kv::WavFile::write(path, s, kRate, error)) << error;
    std::vector<float> back;
    int rate = 0;
    ASSERT_TRUE(kv::WavFile::read(path, back, rate, error)) << error;
    EXPECT_EQ(rate, kRate);
    EXPECT_EQ(back, s);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("RIFF....WAVEjunk", f);
    std::fclose(f);
    EXPECT_FALSE(kv::WavFile::read(path, back, rate, error));
    EXPECT_FALSE(kv::WavFile::write("/no/such/folder/x.wav", s, kRate, error));
    std::remove(path.c_str());
}
