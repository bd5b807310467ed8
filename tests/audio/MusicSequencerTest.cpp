#include "audio/ClipFeatures.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const std::vector<std::string> kSongs = {"menuMusic", "mapMusic", "storyMusic", "level1", "level2",
                                         "level3", "level4", "level5", "level6", "boss"};

// Rendered once for the whole file: songs take a while in sanitizer builds.
kv::MusicSequencer& songs() {
    static kv::MusicSequencer sequencer = [] {
        kv::MusicSequencer s;
        s.synthesiseAll();
        return s;
    }();
    return sequencer;
}

float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

} // namespace

TEST(MusicSequencer, EverySongIsALoopOfAFewBarsUnderTheEffects) {
    kv::MusicSequencer& sequencer = songs();
    kv::SoundSynth synth;
    float quietestEffect = 1.f;
    for (const auto& name : synth.effectNames())
        quietestEffect = std::min(quietestEffect, peakOf(synth.effect(name)->samples()));

    EXPECT_EQ(sequencer.musicNames(), kSongs);
    for (const auto& name : kSongs) {
        SCOPED_TRACE(name);
        auto clip = sequencer.music(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->lengthSeconds(), 4.0);
        EXPECT_LE(clip->lengthSeconds(), 20.0);
        for (float v : clip->samples()) ASSERT_TRUE(std::isfinite(v));
        const float peak = peakOf(clip->samples());
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, quietestEffect);
    }
    EXPECT_EQ(sequencer.music("Boss"), nullptr);
    EXPECT_EQ(sequencer.music(""), nullptr);
}

TEST(MusicSequencer, LoopsJoinWithoutAClick) {
    kv::MusicSequencer& sequencer = songs();
    for (const auto& name : kSongs) {
        SCOPED_TRACE(name);
        const auto& s = sequencer.music(name)->samples();
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(s.front() - s.back()), typical) << "seam";
        // The sound carries on over the seam, it does not fade out and in.
        const std::size_t window = 2205;
        EXPECT_GT(audiotest::rms(s, s.size() - window, s.size()), 0.25 * audiotest::rms(s, 0, s.size()));
    }
}

TEST(MusicSequencer, CalmForMenusDrivingForLevelsFastestForTheBoss) {
    kv::MusicSequencer& sequencer = songs();
    const std::vector<std::string> calm(kSongs.begin(), kSongs.begin() + 3);
    const std::vector<std::string> driving(kSongs.begin() + 3, kSongs.end());
    double softestDriving = 1e9, fastestLevel = 0;
    for (const auto& name : driving) {
        SCOPED_TRACE(name);
        const auto& s = sequencer.music(name)->samples();
        const double bpm = audiotest::loopTempo(s);
        EXPECT_GE(bpm, 108.0);
        EXPECT_LE(bpm, 142.0);
        if (name != "boss") fastestLevel = std::max(fastestLevel, bpm);
        softestDriving = std::min(softestDriving, audiotest::punch(s));
    }
    EXPECT_GT(audiotest::loopTempo(sequencer.music("boss")->samples()), fastestLevel);
    for (const auto& name : calm)
        EXPECT_LT(audiotest::punch(sequencer.music(name)->samples()), 0.8 * softestDriving) << name;
}

TEST(MusicSequencer, ParallelStartUpMakesTheSameSongs) {
    kv::MusicSequencer one;
    for (const auto& name : kSongs)
        EXPECT_EQ(songs().music(name)->samples(), one.music(name)->samples()) << name;
}
