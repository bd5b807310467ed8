#include "audio/ClipFeatures.h"
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using audiotest::featureDistance;
using audiotest::featuresOf;

namespace {

// Every name the game plays an effect by.
const std::vector<std::string> kGameEffects = {
    "buttonFX", "pum", "da", "escombroImpacto", "escombroExplosion", "diamondDamage",
    "diamondExplosion", "boss3pum", "boss1pum", "boss1explosion", "boss3explosion", "rotacion",
    "alert", "eh", "ed", "wrench", "hxspend", "ner", "notif", "logofx", "SL", "sa", "sd", "sh"};

const std::vector<float>& samplesOf(kv::SoundSynth& synth, const std::string& name) {
    auto clip = synth.effect(name);
    EXPECT_NE(clip, nullptr) << name;
    static const std::vector<float> none;
    return clip ? clip->samples() : none;
}

} // namespace

TEST(SoundSynth, EveryGameEffectIsAShortCleanClip) {
    kv::SoundSynth synth;
    const auto names = synth.effectNames();
    for (const std::string& name : kGameEffects) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
        auto clip = synth.effect(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->lengthSeconds(), 0.05);
        EXPECT_LT(clip->lengthSeconds(), 3.0);
        float peak = 0;
        for (float v : clip->samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.f);
        EXPECT_LT(std::fabs(clip->samples().back()), 1e-3f) << "ends on a click";
    }
}

TEST(SoundSynth, UnknownNamesHaveNoClipAndNamesAreExact) {
    kv::SoundSynth synth;
    EXPECT_EQ(synth.effect("nope"), nullptr);
    EXPECT_EQ(synth.effect(""), nullptr);
    EXPECT_EQ(synth.effect("buttonfx"), nullptr);
    EXPECT_EQ(synth.effect("buttonFX "), nullptr);
}

TEST(SoundSynth, ClipsAreCachedAndTheSameOnEveryRun) {
    kv::SoundSynth first, second;
    first.synthesiseAll();
    for (const std::string& name : first.effectNames()) {
        SCOPED_TRACE(name);
        auto clip = first.effect(name);
        EXPECT_EQ(first.effect(name), clip);
        EXPECT_EQ(second.effect(name)->samples(), clip->samples());
    }
}

TEST(SoundSynth, EveryEffectSoundsDifferent) {
    kv::SoundSynth synth;
    const auto names = synth.effectNames();
    std::vector<audiotest::ClipFeatures> features;
    for (const auto& name : names) features.push_back(featuresOf(samplesOf(synth, name)));
    double closest = 1e9;
    std::string pair;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const double d = featureDistance(features[i], features[j]);
            if (d < closest) { closest = d; pair = names[i] + " / " + names[j]; }
        }
    EXPECT_GT(closest, 0.4) << "closest pair: " << pair;
}

TEST(SoundSynth, CharacterFollowsTheArtDirection) {
    kv::SoundSynth synth;
    const auto centroid = [&](const std::string& name) {
        const auto& s = samplesOf(synth, name);
        return audiotest::spectralCentroid(s, 0, s.size());
    };
    // Rock thuds low, metal brighter, crystal highest; the heavy boss lower than the drones.
    EXPECT_LT(centroid("pum"), centroid("escombroImpacto"));
    EXPECT_LT(centroid("escombroImpacto"), centroid("diamondDamage"));
    EXPECT_LT(centroid("boss1pum"), centroid("boss3pum"));
    EXPECT_LT(centroid("escombroExplosion"), centroid("diamondExplosion"));
    // The purchase chime is the brightest of the interface sounds.
    for (const char* ui : {"buttonFX", "notif", "ner"}) EXPECT_LT(centroid(ui), centroid("hxspend")) << ui;

    struct Blip { const char* name; double minRatio, maxRatio; };
    const Blip blips[] = {
        {"buttonFX", 0.95, 1.05}, // neutral
        {"notif", 1.2, 3.0},      // rising
        {"ner", 0.3, 0.85},       // falling
        {"sa", 1.5, 8.0},         // shield powers up
        {"sd", 0.1, 0.7},         // and winds down
    };
    for (const Blip& b : blips) {
        const auto [opening, closing] = audiotest::openingAndClosingPitch(samplesOf(synth, b.name));
        SCOPED_TRACE(b.name);
        ASSERT_GT(opening, 0);
        ASSERT_GT(closing, 0);
        EXPECT_GE(closing / opening, b.minRatio);
        EXPECT_LE(closing / opening, b.maxRatio);
    }
}

TEST(SoundSynth, ExplosionsDieQuickly) {
    kv::SoundSynth synth;
    for (const char* name : {"da", "escombroExplosion", "diamondExplosion", "boss1explosion",
                             "boss3explosion", "ed"}) {
        SCOPED_TRACE(name);
        const auto& s = samplesOf(synth, name);
        const std::size_t q = s.size() / 4;
        EXPECT_LT(audiotest::rms(s, 3 * q, s.size()), 0.15 * audiotest::rms(s, 0, q));
    }
}
