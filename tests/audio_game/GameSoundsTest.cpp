// The game's own sounds: every named effect a short clean clip of its own
// character, every song a seamless loop of the right mood at its loudness.
#include "platform/audio/LoudnessMeter.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ClipFeatures.h"
#include "audio/EffectRecipes.h"
#include "audio/SongRecipes.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundSynth.h"

using audiotest::featureDistance;
using audiotest::featuresOf;

namespace {

// Every name the game plays an effect by.
const std::vector<std::string> kGameEffects = {
    "buttonFX", "pum", "da", "escombroImpacto", "escombroExplosion", "diamondDamage",
    "diamondExplosion", "boss3pum", "boss1pum", "boss1explosion", "boss3explosion", "rotacion",
    "alert", "eh", "ed", "wrench", "hxspend", "ner", "notif", "logofx", "SL", "sa", "sd", "sh"};

// The order matters. The list is compared whole with the bank's own names, and the first three
// entries are taken as the calm menu songs, the rest as driving ones.
const std::vector<std::string> kSongs = {"menuMusic", "mapMusic", "storyMusic", "level1", "level2",
                                         "level3", "level4", "level5", "level6", "level1b",
                                         "level2b", "level3b", "level4b", "level5b", "level6b",
                                         "boss", "boss2", "boss3", "boss4", "boss5", "boss6",
                                         "bossRising", "boss2Rising", "boss3Rising", "boss4Rising",
                                         "boss5Rising", "boss6Rising"};

kv::SoundSynth& effects() {
    // Built on the first call and then shared by the effect tests, so the recipes are added only
    // once.
    static kv::SoundSynth synth = [] {
        kv::SoundSynth s;
        s.addRecipes(EffectRecipes::all());
        return s;
    }();
    return synth;
}

// Rendered once for the whole file: songs take a while in sanitizer builds.
kv::MusicSequencer& songs() {
    // All songs are rendered in this initialiser, before any test sees the bank. The last test
    // compares these clips with ones rendered on request.
    static kv::MusicSequencer sequencer = [] {
        kv::MusicSequencer s;
        s.addRecipes(SongRecipes::all());
        s.synthesiseAll();
        return s;
    }();
    return sequencer;
}

// The result refers into the clip, so it is good only as long as the synth keeps that clip. An
// unknown name records a failure and gives a shared empty vector, which lets the caller carry on
// without a null check.
const std::vector<float>& samplesOf(kv::SoundSynth& synth, const std::string& name) {
    auto clip = synth.effect(name);
    EXPECT_NE(clip, nullptr) << name;
    static const std::vector<float> none;
    return clip ? clip->samples() : none;
}

// The largest magnitude of either sign, or 0 for an empty clip.
float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

} // namespace

TEST(GameEffects, EveryGameEffectIsAShortCleanClip) {
    kv::SoundSynth& synth = effects();
    const auto names = synth.effectNames();
    // The loop runs over the names the game uses, so a missing recipe fails here while an extra
    // one does not.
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

TEST(GameEffects, EveryRecipeNameIsUsedOnce) {
    // A second recipe of one name would silently replace the first: two sounds become one.
    std::vector<std::string> names;
    for (const kv::EffectRecipe& r : EffectRecipes::all()) names.push_back(r.name);
    // Effects and songs go into one list, so a name shared between an effect and a song fails as
    // well. Sorting puts equal names side by side for adjacent_find.
    for (const kv::SongRecipe& r : SongRecipes::all()) names.push_back(r.name);
    std::sort(names.begin(), names.end());
    // The message is evaluated only when the check fails, and then the iterator points at a real
    // duplicate, so dereferencing it is valid.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end())
        << "used twice: " << *std::adjacent_find(names.begin(), names.end());
}

TEST(GameEffects, EveryEffectKeepsHalfItsLevelOnAPhoneSpeaker) {
    // A phone's speaker plays next to nothing under 300 Hz: a second-order high-pass there.
    kv::SoundSynth& synth = effects();
    // This covers every recipe in the bank, not just the names listed above.
    for (const auto& name : synth.effectNames()) {
        const auto& mono = synth.effect(name)->samples();
        std::vector<float> stereo;
        // The filter works on interleaved stereo, so the single channel is doubled first. Both
        // sums count each sample twice, which cancels out in their ratio.
        for (float v : mono) stereo.insert(stereo.end(), {v, v});
        const auto phone = kv::LoudnessMeter::highPassed(stereo, kv::AudioClip::kSampleRate, 300);
        double before = 0, after = 0;
        for (std::size_t i = 0; i < stereo.size(); ++i) {
            before += double(stereo[i]) * stereo[i];
            after += double(phone[i]) * phone[i];
        }
        // The sums are energies, hence 10 * log10. Half the level is a quarter of the energy,
        // about -6 dB: a ratio of 0.3 gives -5.2 and passes, 0.2 gives -7.0 and fails.
        EXPECT_GE(10 * std::log10(after / before), -6.0) << name;
    }
}

TEST(GameEffects, EveryEffectSoundsDifferent) {
    kv::SoundSynth& synth = effects();
    const auto names = synth.effectNames();
    std::vector<audiotest::ClipFeatures> features;
    // Features are measured once per effect and kept in the order of the names, so index i means
    // the same effect in both vectors.
    for (const auto& name : names) features.push_back(featuresOf(samplesOf(synth, name)));
    double closest = 1e9;
    std::string pair;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const double d = featureDistance(features[i], features[j]);
            // Only the closest pair is asserted, which bounds all the others too, and its names go
            // into the failure message.
            if (d < closest) { closest = d; pair = names[i] + " / " + names[j]; }
        }
    EXPECT_GT(closest, 0.4) << "closest pair: " << pair;
}

TEST(GameEffects, CharacterFollowsTheArtDirection) {
    kv::SoundSynth& synth = effects();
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

    // The bounds apply to closing pitch divided by opening pitch: a blip going from 400 Hz to 600
    // Hz has a ratio of 1.5, which counts as rising.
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
        // A pitch of 0 means none was found. Stopping here keeps the division below from running
        // on it.
        ASSERT_GT(opening, 0);
        ASSERT_GT(closing, 0);
        EXPECT_GE(closing / opening, b.minRatio);
        EXPECT_LE(closing / opening, b.maxRatio);
    }
}

TEST(GameEffects, ExplosionsDieQuickly) {
    kv::SoundSynth& synth = effects();
    for (const char* name : {"da", "escombroExplosion", "diamondExplosion", "boss1explosion",
                             "boss3explosion", "ed"}) {
        SCOPED_TRACE(name);
        const auto& s = samplesOf(synth, name);
        const std::size_t q = s.size() / 4;
        // The last slice starts at 3 * q and runs to the end, so it also takes the samples left
        // over when the size does not divide by four. A ratio of 0.15 means the tail is at least
        // 16 dB under the opening.
        EXPECT_LT(audiotest::rms(s, 3 * q, s.size()), 0.15 * audiotest::rms(s, 0, q));
    }
}

TEST(GameSongs, EverySongIsAWholeSongAtTheLoudnessOfTheMix) {
    kv::MusicSequencer& sequencer = songs();

    // The names must match in order as well as in content, so a song added to the recipes has to
    // be added to the list at the same place.
    EXPECT_EQ(sequencer.musicNames(), kSongs);
    for (const auto& name : kSongs) {
        SCOPED_TRACE(name);
        auto clip = sequencer.music(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        // 36 bars of four beats (an intro of 4, then four sections of 8): a minute or more.
        const kv::SongRecipe* recipe = nullptr;
        for (const kv::SongRecipe& r : SongRecipes::all())
            if (r.name == name) recipe = &r;
        ASSERT_NE(recipe, nullptr);
        // 36 bars are 144 beats, so a song at 120 bpm lasts 72 seconds. The one-minute minimum
        // below therefore allows no tempo above 144 bpm.
        EXPECT_NEAR(clip->lengthSeconds(), 36 * 4 * 60.0 / recipe->bpm, 1e-3);
        EXPECT_GE(clip->lengthSeconds(), 60.0);
        for (float v : clip->samples()) ASSERT_TRUE(std::isfinite(v));
        // It does not come round within a minute: no whole number of bars up to
        // a minute later does the song sound as it does now.
        const auto& s = clip->samples();
        const std::size_t bar = s.size() / 36;
        // The lag is counted in whole bars. At 120 bpm a bar lasts 2 seconds, so lags 1 to 29 are
        // tried; a slower song has longer bars and fewer lags.
        for (std::size_t lag = 1; lag < 36 && double(lag * bar) < 60.0 * kv::AudioClip::kSampleRate; ++lag) {
            double apart = 0, whole = 0;
            // Every 16th sample is enough for this estimate and keeps the nested loops affordable.
            // The index wraps because the song is a loop: late bars are compared with the opening
            // ones.
            for (std::size_t i = 0; i < s.size(); i += 16) {
                const double d = s[i] - s[(i + lag * bar) % s.size()];
                apart += d * d;
                whole += double(s[i]) * s[i];
            }
            // An exact repeat would give 0, and two unrelated passages of equal level about twice
            // the whole. Below a fifth of the whole, the bars count as the same music.
            ASSERT_GT(apart, 0.2 * whole) << lag << " bars on";
        }
        // Menu songs are heard alone at -15 LUFS; a level's sit under the
        // effects at -18, a boss's at -14.5 (-13 once it rises); lower only where their peak would pass 0.9.
        const float peak = peakOf(clip->samples());
        std::vector<float> stereo;
        for (float v : clip->samples()) stereo.insert(stereo.end(), {v, v});
        const double lufs = kv::LoudnessMeter::integratedLufs(stereo, kv::AudioClip::kSampleRate);
        const bool alone = name == "menuMusic" || name == "mapMusic" || name == "storyMusic";
        const bool risen = name.ends_with("Rising");
        // The rising songs also begin with "boss", so they must be sorted out first: "boss2Rising"
        // gets -13, "boss2" gets -14.5 and "level1b" falls through to -18.
        const double target = alone ? -15.0 : risen ? -13.0 : name.rfind("boss", 0) == 0 ? -14.5 : -18.0;
        EXPECT_LE(peak, 0.9f + 1e-4f);
        EXPECT_LE(lufs, target + 0.1);
        // With room left under the peak cap, the song has to reach its target within 0.1. At the
        // cap it may fall short by up to 4 LU, but no more.
        if (peak < 0.9f) EXPECT_GE(lufs, target - 0.1);
        else EXPECT_GE(lufs, target - 4.0);
    }
    EXPECT_EQ(sequencer.music("Boss"), nullptr);
    EXPECT_EQ(sequencer.music(""), nullptr);
}

TEST(GameSongs, LoopsJoinWithoutAClick) {
    kv::MusicSequencer& sequencer = songs();
    for (const auto& name : kSongs) {
        SCOPED_TRACE(name);
        const auto& s = sequencer.music(name)->samples();
        std::vector<float> steps;
        // Steps between neighbouring samples show how fast this song's waveform normally moves,
        // which sets a limit for the seam that suits each song.
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        // Puts the 99th percentile in its place without a full sort: of 1000 steps, the one at
        // index 990. Leaving out the top hundredth keeps a few sharp drum hits from loosening the
        // limit.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        // When the loop comes round, the last sample is followed by the first, so their difference
        // is the step heard at the seam.
        EXPECT_LE(std::fabs(s.front() - s.back()), typical) << "seam";
        // The sound carries on over the seam, it does not fade out and in.
        const std::size_t window = 2205;
        EXPECT_GT(audiotest::rms(s, s.size() - window, s.size()), 0.25 * audiotest::rms(s, 0, s.size()));
    }
}

TEST(GameSongs, CalmForMenusDrivingForLevelsFastestForTheBoss) {
    kv::MusicSequencer& sequencer = songs();
    const std::vector<std::string> calm(kSongs.begin(), kSongs.begin() + 3);
    const std::vector<std::string> driving(kSongs.begin() + 3, kSongs.end());
    // These start at the far ends so that the first measured song replaces them.
    double softestDriving = 1e9, fastestLevel = 0;
    for (const auto& name : driving) {
        SCOPED_TRACE(name);
        const auto& s = sequencer.music(name)->samples();
        const double bpm = audiotest::loopTempo(s);
        EXPECT_GE(bpm, 108.0);
        EXPECT_LE(bpm, 142.0);
        // Boss songs, rising ones included, stay out of the fastest level tempo but do count
        // towards the softest punch.
        if (!name.starts_with("boss")) fastestLevel = std::max(fastestLevel, bpm);
        softestDriving = std::min(softestDriving, audiotest::punch(s));
    }
    // Only the first boss has to outpace every level. The other bosses are held just to the range
    // checked in the loop.
    EXPECT_GT(audiotest::loopTempo(sequencer.music("boss")->samples()), fastestLevel);
    for (const auto& name : calm)
        EXPECT_LT(audiotest::punch(sequencer.music(name)->samples()), 0.8 * softestDriving) << name;
}

TEST(GameSongs, EveryBossHasAKeyAndATempoOfItsOwnAndASongThatRises) {
    kv::MusicSequencer& sequencer = songs();
    const std::vector<std::string> bosses = {"boss", "boss2", "boss3", "boss4", "boss5", "boss6"};
    std::vector<const kv::SongRecipe*> recipes;
    for (const auto& name : bosses)
        for (const kv::SongRecipe& r : SongRecipes::all())
            if (r.name == name) recipes.push_back(&r);
    ASSERT_EQ(recipes.size(), bosses.size());
    for (std::size_t a = 0; a < bosses.size(); ++a) {
        for (std::size_t b = a + 1; b < bosses.size(); ++b) {
            SCOPED_TRACE(bosses[a] + " and " + bosses[b]);
            // Taken modulo 12, roots a whole number of octaves apart count as the same key: 45 and
            // 57 both give 9.
            EXPECT_NE(recipes[a]->root % 12, recipes[b]->root % 12);
            // With each pair at least 4 bpm apart, six bosses spread over 20 bpm or more, so a new
            // tempo has to fit between the others and still stay in the range the driving songs
            // are held to.
            EXPECT_GE(std::fabs(recipes[a]->bpm - recipes[b]->bpm), 4.f);
        }
        // The rising version: the same bars at the same tempo, so it crosses in
        // on the beat; brighter, and as loud within a decibel (a song whose
        // peak caps it cannot grow louder).
        SCOPED_TRACE(bosses[a]);
        const auto song = sequencer.music(bosses[a]);
        const auto risen = sequencer.music(bosses[a] + "Rising");
        // Both clips are held by pointer for the rest of this round, and a missing one ends the
        // test before it is used.
        ASSERT_TRUE(song && risen);
        // Equal frame counts mean that a position in one song is the same musical moment in the
        // other.
        EXPECT_EQ(song->frameCount(), risen->frameCount());
        EXPECT_NEAR(audiotest::loopTempo(risen->samples()), audiotest::loopTempo(song->samples()), 1.0);
        const auto lufs = [](const kv::AudioClip& c) {
            std::vector<float> stereo;
            for (float v : c.samples()) stereo.insert(stereo.end(), {v, v});
            return kv::LoudnessMeter::integratedLufs(stereo, kv::AudioClip::kSampleRate);
        };
        // Only the lower side is checked: the rising version may be louder by any amount here, but
        // not more than 1 LU quieter.
        EXPECT_GE(lufs(*risen), lufs(*song) - 1.0);
        const auto brightness = [](const kv::AudioClip& c) {
            return audiotest::spectralCentroid(c.samples(), 0, c.samples().size());
        };
        // Brightness is the energy-weighted mean frequency of the whole clip. If the plain song
        // has 1000 Hz, the rising one needs more than 1050 Hz.
        EXPECT_GT(brightness(*risen), 1.05 * brightness(*song));
    }
}

TEST(GameSongs, ParallelStartUpMakesTheSameSongs) {
    // This bank never calls synthesiseAll, so each song is rendered when it is asked for. The
    // samples must equal those of the shared bank exactly, with no tolerance.
    kv::MusicSequencer one;
    one.addRecipes(SongRecipes::all());
    for (const auto& name : kSongs)
        EXPECT_EQ(songs().music(name)->samples(), one.music(name)->samples()) << name;
}
