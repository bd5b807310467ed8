// The effect bank on recipes of its own: names are exact, clips are cached and
// the same on every run, a clip is normalised and never ends on a click, and
// recipes keep the order they came in, a later one replacing its name.
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using W = kv::Waveform;

const kv::EffectRecipe kTick{.name = "tick", .duration = 0.1f, .gain = 0.5f, .freq = 1200.f, .decay = 0.02f};
// This recipe mixes a swept tone with noise and crackle, so it also tests that random-sounding
// layers repeat exactly and still peak at the gain.
const kv::EffectRecipe kBoom{.name = "boom", .duration = 0.6f, .gain = 0.8f, .toneLevel = 0.5f, .freq = 80.f,
                             .sweep = 0.5f, .decay = 0.2f, .noiseLevel = 1.f, .noiseCutoff = 2000.f,
                             .noiseCutoffEnd = 200.f, .crackleRate = 4000.f};
// Three notes of 0.09 s take 0.27 s, which fits in the duration of 0.3 s.
const kv::EffectRecipe kBlips{.name = "blips", .duration = 0.3f, .gain = 0.4f, .wave = W::Square, .freq = 660.f,
                              .secondFreq = 990.f, .notes = 3, .noteLength = 0.09f, .tremoloRate = 20.f,
                              .tremoloDepth = 0.5f, .lowpass = 4000.f};
const kv::EffectRecipe kRecipes[] = {kTick, kBoom, kBlips};

// The bank starts with recipes only, so a test can choose between rendering on request and
// rendering everything first.
kv::SoundSynth bankOf(std::span<const kv::EffectRecipe> recipes) {
    kv::SoundSynth synth;
    synth.addRecipes(recipes);
    return synth;
}

} // namespace

TEST(SoundSynth, ARecipeBecomesANormalisedClipThatEndsWithoutAClick) {
    kv::SoundSynth synth = bankOf(kRecipes);
    for (const kv::EffectRecipe& r : kRecipes) {
        SCOPED_TRACE(r.name);
        auto clip = synth.effect(r.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), r.name);
        EXPECT_NEAR(clip->lengthSeconds(), r.duration, 1e-3);
        float peak = 0;
        for (float v : clip->samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        // The loudest sample has to match the recipe's gain however many layers were added
        // together: 0.8 for boom, though its tone and noise levels add up to 1.5.
        EXPECT_NEAR(peak, r.gain, 1e-4f);
        EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f) << "ends on a click";
    }
}

TEST(SoundSynth, UnknownNamesHaveNoClipAndNamesAreExact) {
    kv::SoundSynth synth = bankOf(kRecipes);
    EXPECT_EQ(kv::SoundSynth().effect("tick"), nullptr) << "an empty bank knows no names";
    EXPECT_EQ(synth.effect("nope"), nullptr);
    EXPECT_EQ(synth.effect(""), nullptr);
    EXPECT_EQ(synth.effect("Tick"), nullptr);
    EXPECT_EQ(synth.effect("tick "), nullptr);
}

TEST(SoundSynth, ClipsAreCachedAndTheSameOnEveryRun) {
    kv::SoundSynth first = bankOf(kRecipes), second = bankOf(kRecipes);
    // One bank renders everything up front and the other on request, so equal samples also show
    // that the order of rendering does not affect a clip.
    first.synthesiseAll();
    for (const std::string& name : first.effectNames()) {
        SCOPED_TRACE(name);
        auto clip = first.effect(name);
        // This compares pointers: a second request must return the same clip object. The next
        // check compares samples, because the two banks hold separate clips.
        EXPECT_EQ(first.effect(name), clip);
        EXPECT_EQ(second.effect(name)->samples(), clip->samples());
    }
}

TEST(SoundSynth, RecipesKeepTheirOrderAndALaterOneReplacesItsName) {
    kv::SoundSynth synth = bankOf(kRecipes);
    // Asking for the clip now puts it in the cache, so the later request can show that replacing
    // the recipe drops it.
    auto before = synth.effect("tick");
    kv::EffectRecipe longer = kTick;
    longer.duration = 0.25f;
    const kv::EffectRecipe more[] = {longer, {.name = "tock", .freq = 600.f}};
    synth.addRecipes(more);
    // The replaced tick stays in first place, and only the new name goes to the end.
    EXPECT_EQ(synth.effectNames(), (std::vector<std::string>{"tick", "boom", "blips", "tock"}));
    auto after = synth.effect("tick");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "the clip of the old recipe is not kept";
    EXPECT_NEAR(after->lengthSeconds(), 0.25, 1e-3);
}
