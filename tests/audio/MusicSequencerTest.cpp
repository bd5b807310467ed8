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

// Each call makes a bank of its own, so one test can render the same recipes in two ways and
// compare the results.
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
        // Four beats to a bar: calm is 2 * 4 * 60 / 120 = 4 seconds, busy is 4 * 4 * 60 / 96 = 10
        // seconds.
        EXPECT_NEAR(clip->lengthSeconds(), s.bars * 4 * 60.0 / s.bpm, 1e-3);
        float peak = 0;
        for (float v : clip->samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        // Scaled to its loudness, unless that would take its peak over the cap.
        std::vector<float> stereo;
        // The clip holds one channel and the meter takes interleaved stereo, so each sample goes
        // in twice.
        for (float v : clip->samples()) stereo.insert(stereo.end(), {v, v});
        const double lufs = kv::LoudnessMeter::integratedLufs(stereo, kv::AudioClip::kSampleRate);
        if (std::string(s.name) == "calm") {
            EXPECT_NEAR(lufs, -20.0, 0.1);
            EXPECT_LT(peak, 0.9f);
        } else {
            // The -6 LUFS this recipe asks for is out of reach under its gain of 0.3: the peak
            // stops at 0.3 and the loudness stays below the target.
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
    // The vectors are compared sample for sample with no tolerance, so a render that depended on
    // thread order would fail here.
    for (const kv::SongRecipe& s : kSongs) EXPECT_EQ(all.music(s.name)->samples(), one.music(s.name)->samples()) << s.name;
}

TEST(MusicSequencer, SongsMadeSideBySideAreTheSongsAndAreKeptUntilTaken) {
    kv::MusicSequencer prepared = bankOf(kSongs), one = bankOf(kSongs);
    // An unknown name and a repeated one are in the list on purpose: the first must not stop the
    // others, the second must not lead to another clip.
    const std::vector<std::string> names = {"calm", "nope", "busy", "calm"};
    prepared.prepare(names);
    const auto calm = prepared.music("calm");
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->samples(), one.music("calm")->samples());
    EXPECT_EQ(prepared.music("busy")->samples(), one.music("busy")->samples());
    // This compares pointers, not samples: a second render would give equal sound in a different
    // clip and fail.
    EXPECT_EQ(prepared.music("calm"), calm) << "made once, not again";
    EXPECT_EQ(prepared.music("nope"), nullptr);
}

TEST(MusicSequencer, ASongNobodyHoldsIsLetGoOnceFourOthersWereAskedForSince) {
    static int made = 0;
    // The maker counts its calls, so the count tells a kept clip from one made again.
    kv::ClipBank<kv::SongRecipe> bank([](const kv::SongRecipe& r) {
        ++made;
        return std::make_shared<const kv::AudioClip>(r.name, std::vector<float>(10, 0.f));
    }, kv::ClipBank<kv::SongRecipe>::Keep::WhileHeld);
    const kv::SongRecipe recipes[] = {{.name = "a"}, {.name = "b"}, {.name = "c"}, {.name = "d"}, {.name = "e"}};
    bank.add(recipes);
    // This pointer keeps "a" in use for the whole test, while the results of the other requests
    // are dropped at once.
    const auto held = bank.clip("a");
    for (const char* name : {"b", "c", "d", "e"}) bank.clip(name);
    EXPECT_EQ(made, 5);
    bank.clip("e");
    bank.clip("b");  // among the last four: kept
    EXPECT_EQ(bank.clip("a"), held) << "held elsewhere: kept";
    EXPECT_EQ(made, 5);
    // Since "c" was last asked for, d, e, b and a have been requested, which is four others. Here
    // "d" still has only e, b and a after it, so this round makes nothing new.
    for (const char* name : {"a", "e", "d", "b"}) bank.clip(name);
    bank.clip("c");  // nobody held it and four others came since: made again
    EXPECT_EQ(made, 6);
}
