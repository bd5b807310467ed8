/*
 * Checks the mixer's arithmetic sample by sample with clips whose output is easy to predict: a
 * constant shows gain, a ramp shows the read position, a sine shows distortion. Output is
 * interleaved, so frame f has its left value at 2f and its right at 2f + 1. Playback moves on in
 * two ways, by rendering frames or by advance() with seconds, and the tests use both because
 * position, endings and fades must follow either. The ceiling and thread tests call mix(), which
 * includes the master bus; render() stops short of it.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

constexpr int kRate = kv::AudioClip::kSampleRate;

std::shared_ptr<const kv::AudioClip> constantClip(float value, double seconds) {
    return std::make_shared<const kv::AudioClip>(
        "constant", std::vector<float>(std::size_t(seconds * kRate), value));
}

// Sample i holds i / 1000, so output values reveal the read position.
std::shared_ptr<const kv::AudioClip> rampClip(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[std::size_t(i)] = float(i) / 1000.f;
    return std::make_shared<const kv::AudioClip>("ramp", std::move(s));
}

// The channels' sum, before the master bus (whose own test is below).
std::vector<float> render(kv::AudioMixer& mixer, int frames) {
    std::vector<float> out(2 * std::size_t(frames), 123.f);
    mixer.mixChannels(out.data(), frames);
    return out;
}

// Frames until the output falls silent.
int soundingFrames(kv::AudioMixer& mixer, int maxFrames) {
    // Reads the left side only. Silence throughout gives 0, and maxFrames must exceed the expected
    // length, or the result is just maxFrames.
    const auto out = render(mixer, maxFrames);
    int last = -1;
    for (int f = 0; f < maxFrames; ++f)
        if (out[2 * std::size_t(f)] != 0.f) last = f;
    return last + 1;
}

struct AudioMixerTest : ::testing::Test {
    kv::AudioMixer mixer{8};
    // The clip is set before play() because a new clip stops the channel.
    kv::ChannelId playing(std::shared_ptr<const kv::AudioClip> clip, bool loop = false) {
        const kv::ChannelId id = mixer.createChannel();
        mixer.setClip(id, std::move(clip));
        mixer.setLoop(id, loop);
        mixer.play(id);
        return id;
    }
};

} // namespace

TEST_F(AudioMixerTest, VolumeAndMasterScaleBothSides) {
    struct Case { float volume, master, expected; };
    // The output is clip times volume times master, for example 0.5 x 0.5 x 0.5 = 0.125. A volume
    // of 2 gives the same 0.5 as a volume of 1: it is capped.
    for (const Case c : {Case{1.f, 1.f, 0.5f}, Case{0.5f, 1.f, 0.25f}, Case{1.f, 0.4f, 0.2f},
                         Case{0.5f, 0.5f, 0.125f}, Case{0.f, 1.f, 0.f}, Case{2.f, 1.f, 0.5f}}) {
        kv::AudioMixer m;
        const kv::ChannelId id = m.createChannel();
        m.setClip(id, constantClip(0.5f, 0.1));
        m.setVolume(id, c.volume);
        m.setMasterVolume(c.master);
        m.play(id);
        const auto out = render(m, 64);
        EXPECT_FLOAT_EQ(out[10], c.expected) << c.volume << " x " << c.master;
        EXPECT_FLOAT_EQ(out[11], c.expected);
    }
}

TEST_F(AudioMixerTest, PitchChangesDurationWhetherMixedOrAdvanced) {
    const auto clip = constantClip(0.3f, 0.5);
    for (const float pitch : {1.f, 2.f, 0.5f}) {
        SCOPED_TRACE(pitch);
        const kv::ChannelId mixed = playing(clip);
        mixer.setPitch(mixed, pitch);
        // The 0.5 s clip lasts 0.25 s at pitch 2 and 1 s at pitch 0.5, so two seconds of output
        // hold every case with silence after it.
        EXPECT_NEAR(soundingFrames(mixer, 2 * kRate), 0.5 * kRate / pitch, 2);
        EXPECT_FALSE(mixer.isPlaying(mixed));

        const kv::ChannelId advanced = playing(clip);
        mixer.setPitch(advanced, pitch);
        // Together the two steps cross the end: at pitch 2 they reach 0.245 s and 0.255 s, and the
        // clip ends at 0.25 s.
        mixer.advance(0.49 / pitch);
        EXPECT_TRUE(mixer.isPlaying(advanced));
        mixer.advance(0.02 / pitch);
        EXPECT_FALSE(mixer.isPlaying(advanced));
        mixer.releaseChannel(mixed);
        mixer.releaseChannel(advanced);
    }
}

TEST_F(AudioMixerTest, SlowPlaybackInterpolatesBetweenSamples) {
    const kv::ChannelId id = playing(rampClip(100));
    mixer.setPitch(id, 0.25f);
    const auto out = render(mixer, 8);
    // At pitch 0.25 frame f reads position f / 4, so frame 3 gives 0.00075. Taking the nearest
    // lower sample instead would give 0 there.
    for (int f = 0; f < 8; ++f) EXPECT_NEAR(out[2 * std::size_t(f)], 0.00025f * float(f), 1e-6f) << f;
}

TEST_F(AudioMixerTest, LoopPlaysOnWithoutGapsUntilTurnedOff) {
    const kv::ChannelId id = playing(constantClip(0.2f, 0.01), true);
    mixer.setPitch(id, 1.3f); // wraps between samples
    // One second at pitch 1.3 passes through the 0.01 s clip 130 times. Near each wrap the last
    // sample must blend with the first; blending with nothing would dip below 0.2.
    const auto out = render(mixer, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.2f) << i;
    mixer.advance(100.0);
    EXPECT_TRUE(mixer.isPlaying(id));

    mixer.setLoop(id, false);
    // At pitch 1.3 this step covers 0.013 s of a 0.01 s clip, so the end is passed wherever the
    // loop happened to be.
    mixer.advance(0.01);
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST_F(AudioMixerTest, PauseKeepsThePlaceStopRewinds) {
    const kv::ChannelId id = playing(rampClip(1000));
    render(mixer, 100);
    mixer.pause(id);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_TRUE(mixer.isPaused(id));
    EXPECT_EQ(render(mixer, 50)[0], 0.f);
    // Neither rendering nor advancing may move a paused channel: the resumed sound still begins at
    // sample 100, where the first render left it.
    mixer.advance(1.0);

    mixer.resume(id);
    EXPECT_TRUE(mixer.isPlaying(id));
    EXPECT_FLOAT_EQ(render(mixer, 1)[0], 0.1f); // sample 100

    mixer.stop(id);
    EXPECT_FALSE(mixer.isPlaying(id));
    mixer.resume(id); // only a paused channel resumes
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_EQ(mixer.positionSeconds(id), 0.0);

    mixer.play(id);
    EXPECT_FLOAT_EQ(render(mixer, 3)[4], 0.002f);
    mixer.play(id); // playing again restarts
    EXPECT_FLOAT_EQ(render(mixer, 1)[0], 0.f);
}

TEST_F(AudioMixerTest, ClipChangesAndEmptyChannels) {
    const kv::ChannelId id = mixer.createChannel();
    mixer.play(id);
    EXPECT_FALSE(mixer.isPlaying(id)) << "no clip";
    mixer.setClip(id, std::make_shared<const kv::AudioClip>());
    mixer.play(id);
    EXPECT_FALSE(mixer.isPlaying(id)) << "empty clip";

    mixer.setClip(id, constantClip(0.1f, 1.0));
    mixer.play(id);
    mixer.setClip(id, constantClip(0.2f, 1.0));
    EXPECT_FALSE(mixer.isPlaying(id)) << "a new clip waits for play()";
}

TEST_F(AudioMixerTest, OneShotsFreeThemselvesAtTheEnd) {
    // At pitch 2 the 0.2 s clip lasts 0.1 s; the steps below stop at 0.09 s and 0.11 s.
    ASSERT_TRUE(mixer.playOneShot(constantClip(0.1f, 0.2), 0.5f, 2.f));
    EXPECT_EQ(mixer.playingCount(), 1);
    mixer.advance(0.09);
    EXPECT_EQ(mixer.playingCount(), 1);
    mixer.advance(0.02);
    EXPECT_EQ(mixer.playingCount(), 0);
    EXPECT_FALSE(mixer.playOneShot(nullptr));

    // The freed channel is available again: the whole pool can be taken.
    int created = 0;
    while (mixer.createChannel().valid()) ++created;
    // The ids are dropped without a release, so these channels stay owned and leave no room for
    // the one-shot that follows.
    EXPECT_EQ(created, mixer.channelCount());
    EXPECT_FALSE(mixer.playOneShot(constantClip(0.1f, 0.2))) << "every channel is owned";
}

TEST_F(AudioMixerTest, AFullPoolCutsTheOldestOneShot) {
    kv::AudioMixer small(2);
    small.playOneShot(constantClip(0.1f, 1.0));
    small.advance(0.5);
    small.playOneShot(constantClip(0.2f, 1.0));
    ASSERT_TRUE(small.playOneShot(constantClip(0.4f, 1.0)));
    EXPECT_EQ(small.playingCount(), 2);
    // What remains is 0.2 + 0.4. The half second between the first two starts makes the 0.1 voice
    // the oldest.
    EXPECT_FLOAT_EQ(render(small, 1)[0], 0.6f) << "the 0.1 voice was cut";
    small.advance(1.01);
    EXPECT_EQ(small.playingCount(), 0);
}

TEST_F(AudioMixerTest, AReleasedIdNoLongerSteersItsOldSlot) {
    kv::AudioMixer one(1);
    const kv::ChannelId old = one.createChannel();
    EXPECT_FALSE(one.createChannel().valid());
    one.releaseChannel(old);
    const kv::ChannelId fresh = one.createChannel();
    ASSERT_TRUE(fresh.valid());
    // The slot is reused, so the ids must differ in something else for the old one to be refused.
    EXPECT_EQ(fresh.slot, old.slot);
    one.setClip(fresh, constantClip(0.1f, 1.0));
    one.play(fresh);

    one.setVolume(old, 0.f);
    one.stop(old);
    one.releaseChannel(old);
    EXPECT_TRUE(one.isPlaying(fresh));
    EXPECT_FLOAT_EQ(one.volume(fresh), 1.f);
    EXPECT_FALSE(one.isPlaying(old));
}

TEST(AudioMixer, ManyLoudVoicesTurnQuieterUnderTheCeilingInsteadOfDistorting) {
    std::vector<float> sine(kRate / 2);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = float(0.5 * std::sin(2 * M_PI * 441.0 * double(i) / kRate));
    const auto clip = std::make_shared<const kv::AudioClip>("sine", std::move(sine));
    // About 0.794. Four voices in phase would peak at 2.0 and need turning down; a single one at
    // 0.5 fits beneath.
    const float ceiling = std::pow(10.f, -2.f / 20.f);  // -2 dBFS
    for (int voices : {1, 4, 16, 32}) {
        SCOPED_TRACE(voices);
        kv::AudioMixer mixer;
        for (int v = 0; v < voices; ++v) mixer.playOneShot(clip);
        const int frames = kRate * 45 / 100;
        std::vector<float> out(2 * std::size_t(frames));
        mixer.mix(out.data(), frames);
        float peak = 0, settled = 0;  // over the whole, and over the last tenth of a second
        for (int f = 0; f < frames; ++f) {
            peak = std::max(peak, std::fabs(out[2 * std::size_t(f)]));
            if (f >= frames - kRate / 10) settled = std::max(settled, std::fabs(out[2 * std::size_t(f)]));
        }
        EXPECT_LE(peak, ceiling + 1e-4f);
        EXPECT_GT(settled, 0.2f);
        // Late by five milliseconds or less, the wave keeps its shape once the
        // level has settled: each sample keeps its sign and no corner appears.
        int late = 0;  // the wave starts at zero: its first sound is one frame after its start
        while (late < 300 && out[2 * std::size_t(late)] == 0.f) ++late;
        --late;
        EXPECT_LE(late, kRate / 200);
        // Against the wave's height over its own cycle (100 frames): the gain may still drift slowly.
        for (int f = frames - kRate / 10; f < frames - 50; ++f) {
            // Dividing by the tallest sample within 50 frames either side takes out the gain and
            // leaves a sine of height 1. The outer loop ends 50 frames early so that this window
            // stays inside the buffer.
            float height = 0;
            for (int g = f - 50; g < f + 50; ++g) height = std::max(height, std::fabs(out[2 * std::size_t(g)]));
            const float in = float(std::sin(2 * M_PI * 441.0 * double(f - late) / kRate));
            ASSERT_NEAR(out[2 * std::size_t(f)] / height, in, 0.02f) << "frame " << f;
            ASSERT_EQ(out[2 * std::size_t(f)], out[2 * std::size_t(f) + 1]);
        }
    }
}

TEST(AudioMixer, MixingOnAnotherThreadWhileTheGameEditsChannels) {
    kv::AudioMixer mixer(16);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done) {
            mixer.mix(out.data(), 256);
            // Written so that a NaN fails too, since it compares false. ASSERT only leaves this
            // thread's function, so the join below still returns.
            for (float v : out) ASSERT_TRUE(std::fabs(v) <= 1.f);
        }
    });
    for (int round = 0; round < 2000; ++round) {
        const kv::ChannelId id = mixer.createChannel();
        // Lengths run from 1 to 7 ms, with looping, pitch and pausing changing by round, so the
        // edits meet the mixing thread in many states.
        mixer.setClip(id, constantClip(0.05f, 0.001 * (round % 7 + 1)));
        mixer.setLoop(id, round % 2 == 0);
        mixer.play(id);
        mixer.playOneShot(constantClip(0.05f, 0.002), 0.5f, 1.5f);
        mixer.setPitch(id, 0.5f + float(round % 3));
        if (round % 3 == 0) mixer.pause(id);
        mixer.resume(id);
        mixer.releaseChannel(id);
    }
    // Has to come before join(), as the thread mixes until it sees the flag.
    done = true;
    device.join();
}

TEST_F(AudioMixerTest, FadedChannelsCrossWithoutAGapAndWithoutLingering) {
    // Two songs of a constant 0.5: the outgoing one is paused as the next starts.
    const kv::ChannelId a = mixer.createChannel(), b = mixer.createChannel();
    for (const kv::ChannelId id : {a, b}) {
        mixer.setClip(id, constantClip(0.5f, 5.0));
        mixer.setLoop(id, true);
        mixer.setFade(id, 0.5f, 2.5f);
    }
    mixer.play(a);
    const auto in = render(mixer, kRate);
    EXPECT_NEAR(in[0], 0.f, 1e-3f) << "a song starts from silence";
    EXPECT_NEAR(in[2 * (kRate / 4)], 0.25f, 1e-3f) << "half way through its half-second fade";
    EXPECT_FLOAT_EQ(in[2 * (kRate - 1)], 0.5f);

    mixer.pause(a);
    mixer.play(b);
    EXPECT_TRUE(mixer.isPaused(a));  // at once, for whoever asks; only the sound glides
    const auto cross = render(mixer, kRate / 2 + 10);
    // The two straight fades add up: a tenth of a second in, the old song gives 0.4 and the new
    // one 0.1, together 0.5.
    for (int f = 0; f < kRate / 2; ++f) ASSERT_NEAR(cross[2 * std::size_t(f)], 0.5f, 1e-3f) << f;
    EXPECT_EQ(mixer.fadingCount(), 0) << "the old song is gone once the fade is over";
    EXPECT_EQ(mixer.playingCount(), 1);

    // Released with no other song sounding, a song bridges the wait slowly
    // (2.5 s), then crosses quickly into the next one when it comes.
    mixer.resume(a);
    render(mixer, kRate);
    // b is paused while a still sounds and so takes the quick fade; a is then released with
    // nothing beside it and takes the slow one.
    mixer.pause(b);
    mixer.releaseChannel(a);
    EXPECT_FALSE(mixer.isPlaying(a));
    const auto bridge = render(mixer, kRate);
    // b is silent by now, and a has done 1 of its 2.5 s: 0.5 x 0.6 = 0.3.
    EXPECT_NEAR(bridge[2 * (kRate - 1)], 0.5f * (1 - 1 / 2.5f), 1e-3f);
    mixer.resume(b);
    // a would need another 1.5 s at the slow rate; the return of b finishes it within the half
    // second.
    render(mixer, kRate / 2 + 10);
    EXPECT_EQ(mixer.fadingCount(), 0);
    EXPECT_FLOAT_EQ(render(mixer, 1)[0], 0.5f);

    // The same without mixing: advancing moves the fades as well.
    mixer.stop(b);
    EXPECT_EQ(mixer.fadingCount(), 1);
    mixer.advance(2.6);
    EXPECT_EQ(mixer.fadingCount(), 0);
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(AudioMixerTest, ADuckGlidesAndAnUnfadedChannelChangesAtOnce) {
    const kv::ChannelId song = playing(constantClip(0.5f, 5.0), true);
    mixer.setFade(song, 0.5f);
    mixer.fadeTo(song, 0.25f);
    render(mixer, kRate);
    EXPECT_FLOAT_EQ(render(mixer, 1)[0], 0.125f);
    mixer.fadeTo(song, 1.f);
    EXPECT_NEAR(render(mixer, kRate / 4)[2 * (kRate / 4 - 1)], 0.5f * 0.75f, 1e-3f);  // half a second from 0 to 1

    const kv::ChannelId effect = playing(constantClip(0.5f, 5.0));
    mixer.fadeTo(effect, 0.5f);
    EXPECT_FLOAT_EQ(mixer.fadeLevel(effect), 0.5f);
    mixer.stop(effect);
    EXPECT_EQ(mixer.fadingCount(), 0) << "an effect stops dead";
}

TEST_F(AudioMixerTest, PanPlacesAMonoClipAndAStereoClipKeepsItsSides) {
    struct Case { float pan, left, right; };
    // The squares of the two sides add up to 0.5 in all four rows, so the power holds as the sound
    // moves: 0.25 + 0.25 in the middle, and 0.7071 squared at an edge.
    for (const Case c : {Case{0.f, 0.5f, 0.5f}, Case{-1.f, 0.7071f, 0.f}, Case{1.f, 0.f, 0.7071f},
                         Case{0.5f, 0.2706f, 0.6533f}}) {
        kv::AudioMixer m;
        const kv::ChannelId id = m.createChannel();
        m.setClip(id, constantClip(0.5f, 0.1));
        m.setPan(id, c.pan);
        m.play(id);
        const auto out = render(m, 4);
        EXPECT_NEAR(out[2], c.left, 1e-4f) << c.pan;
        EXPECT_NEAR(out[3], c.right, 1e-4f) << c.pan;
    }
    kv::AudioMixer m;
    const kv::ChannelId id = m.createChannel();
    // Two stereo frames: 0.1 and 0.3 go left, 0.2 and 0.4 go right. The third rendered frame is
    // past the end and silent.
    m.setClip(id, std::make_shared<const kv::AudioClip>("wide", std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, true));
    m.setPan(id, 1.f);  // no say over a stereo clip
    m.play(id);
    const auto out = render(m, 3);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[3], 0.4f);
    EXPECT_EQ(out[4], 0.f);
}

TEST_F(AudioMixerTest, EffectsMakeRoomForEachOther) {
    const auto effect = [](float value, int priority) {
        return std::make_shared<const kv::AudioClip>("fx", std::vector<float>(std::size_t(kRate), value), false, priority);
    };
    // Alone, an effect plays at its own level; beside a higher one it gives way
    // by 0.6 a step, after one pass to glide there; the higher one keeps its level.
    {
        kv::AudioMixer m;
        const kv::ChannelId tap = m.createChannel();
        m.setClip(tap, effect(0.1f, 1));
        m.play(tap);
        EXPECT_FLOAT_EQ(render(m, 64)[0], 0.1f);
        ASSERT_TRUE(m.playOneShot(effect(0.01f, 3)));
        render(m, 256);
        // Priority 1 stands two steps below 3, so the tap is scaled by 0.6 x 0.6 = 0.36, and 0.036
        // + 0.01 = 0.046.
        EXPECT_NEAR(render(m, 1)[0], 0.1f * 0.36f + 0.01f, 1e-5f);
        m.stop(tap);
        EXPECT_FLOAT_EQ(render(m, 256)[0], 0.01f);
    }
    // A crowd of eight is turned down as a whole, to the level of four (each by the root of 4/8).
    {
        kv::AudioMixer m;
        for (int i = 0; i < 8; ++i) m.playOneShot(effect(0.01f, 2));
        EXPECT_NEAR(render(m, 1)[0], 8 * 0.01f * std::sqrt(0.5f), 1e-5f);
    }
    // One clip sounds on three channels at most: a fourth start cuts the oldest.
    {
        kv::AudioMixer m;
        const auto blast = effect(0.05f, 2);
        std::vector<kv::ChannelId> carried;
        for (int i = 0; i < 4; ++i) {
            carried.push_back(m.createChannel());
            m.setClip(carried.back(), blast);
            m.play(carried.back());
            // Gives the starts different ages, so which one is the oldest is certain.
            m.advance(0.01);
        }
        EXPECT_FALSE(m.isPlaying(carried[0]));
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(m.isPlaying(carried[std::size_t(i)])) << i;
        // One-shots and owned channels share the limit of three: this start cuts carried[1], now
        // the oldest.
        EXPECT_TRUE(m.playOneShot(blast));
        EXPECT_FALSE(m.isPlaying(carried[1]));
        EXPECT_EQ(m.playingCount(), 3);
        // Songs (priority 0) are never cut so.
        const auto song = constantClip(0.1f, 1.0);
        for (int i = 0; i < 5; ++i) m.playOneShot(song);
        EXPECT_EQ(m.playingCount(), 8);
    }
}

TEST_F(AudioMixerTest, AWideSongDiffersBetweenTheSidesAndAddsUpToItselfInMono) {
    std::vector<float> wave(static_cast<std::size_t>(kRate));
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = float(0.3 * std::sin(2 * M_PI * 220.0 * double(i) / kRate));
    // The clip gets its own copy of wave, which stays here as the reference for the sum.
    const kv::ChannelId id = playing(std::make_shared<const kv::AudioClip>("song", wave), true);
    mixer.setWidth(id, 0.45f);
    const auto out = render(mixer, kRate / 2);
    double apart = 0;
    for (int f = kRate / 10; f < kRate / 2; ++f) {
        const std::size_t i = std::size_t(f);
        // What one side gains the other loses, so the sum of the two is twice the original wave.
        ASSERT_NEAR(out[2 * i] + out[2 * i + 1], 2 * wave[i], 1e-5f) << f;
        apart = std::max(apart, double(std::fabs(out[2 * i] - out[2 * i + 1])));
    }
    EXPECT_GT(apart, 0.1);  // the sides differ by the late copy: about 2 x 0.45 x 0.3 at most
}
