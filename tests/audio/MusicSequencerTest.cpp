// The music bank on songs of its own: a loop is exactly its bars long and
// normalised, names are exact, and rendering every song at once in parallel
// makes the same samples as rendering each on request.
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using W = kv::Waveform;

const kv::SongRecipe kSongs[] = {
    {.name = "calm", .bpm = 120.f, .bars = 2, .padAttack = 0.3f, .arpPattern = "0213", .echo = 0.5f,
     .loudness = -20.f},
    {.name = "busy", .bpm = 96.f, .bars = 4, .padWave = W::Saw, .arpWave = W::Square, .arpStepsPerBeat = 4,
     .bassLevel = 0.5f, .kick = "x...x...x...x...", .snare = "....x.......x...", .hat = "x.x.x.x.x.x.x.x.",
     .loudness = -6.f, .gain = 0.3f},
};

kv::MusicSequencer bankOf(std::span<const kv::SongRecipe> recipes) {
    kv::MusicSequencer sequencer;
    sequencer.addRecipes(recipes);
    return sequencer;
}

} // namespace

TEST(MusicSequencer, ASongIsALoopOfItsBarsAtItsTempo) {
    kv::MusicSequencer sequencer = bankOf(kSongs);
    EXPECT_EQ(sequencer.musicNames(), (std::vector<std::string>{"calm", "busy"}));
    for (const kv::SongRecipe& s : kSongs) {
        SCOPED_TRACE(s.name);
        auto clip = sequencer.music(s.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), s.name);
        EXPECT_NEAR(clip->lengthSeconds(), s.bars * 4 * 60.0 / s.bpm, 1e-3);
        float peak = 0;
        for (float v : clip->samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        // Scaled to its loudness, unless that would take its peak over the cap.
        std::vector<float> stereo;
        for (float v : clip->samples()) stereo.insert(stereo.end(), {v, v});
        const double lufs = kv::LoudnessMeter::integratedLufs(stereo, kv::AudioClip::kSampleRate);
        if (std::string(s.name) == "calm") {
            EXPECT_NEAR(lufs, -20.0, 0.1);
            EXPECT_LT(peak, 0.9f);
        } else {
            EXPECT_NEAR(peak, 0.3f, 1e-4f);
            EXPECT_LT(lufs, -6.0);
        }
    }
    EXPECT_EQ(sequencer.music("Calm"), nullptr);
    EXPECT_EQ(sequencer.music(""), nullptr);
    EXPECT_EQ(kv::MusicSequencer().music("calm"), nullptr) << "an empty bank knows no names";
}

TEST(MusicSequencer, ParallelStartUpMakesTheSameSongs) {
    kv::MusicSequencer all = bankOf(kSongs), one = bankOf(kSongs);
    all.synthesiseAll();
    for (const kv::SongRecipe& s : kSongs) EXPECT_EQ(all.music(s.name)->samples(), one.music(s.name)->samples()) << s.name;
}
