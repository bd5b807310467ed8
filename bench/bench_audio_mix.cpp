// Prints how long the audio layer takes: making every clip at start-up and
// mixing a busy second of sound.
#include "audio/EffectRecipes.h"
#include "audio/SongRecipes.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the shortest run rather than the mean, so a run slowed by other work on the machine does
// not raise the figure. When runs is 0 or less, f is not called and 1e300 comes back.
template <class F>
double bestMs(int runs, F&& f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main() {
    double effectSeconds = 0, musicSeconds = 0;
    const double effectsMs = bestMs(5, [&] {
        kv::SoundSynth synth;
        synth.addRecipes(EffectRecipes::all());
        synth.synthesiseAll();
        // The lambda runs five times; without this reset the total would count the same clips five
        // times over.
        effectSeconds = 0;
        for (const auto& name : synth.effectNames()) effectSeconds += synth.effect(name)->lengthSeconds();
    });
    const double musicMs = bestMs(5, [&] {
        kv::MusicSequencer sequencer;
        sequencer.addRecipes(SongRecipes::all());
        sequencer.synthesiseAll();
        musicSeconds = 0;
        for (const auto& name : sequencer.musicNames())
            musicSeconds += sequencer.music(name)->lengthSeconds();
    });
    // Leaves out synthesiseAll, so what a song still needs has to be done inside its own music()
    // call, one after another.
    const double musicSerialMs = bestMs(3, [&] {
        kv::MusicSequencer sequencer;
        sequencer.addRecipes(SongRecipes::all());
        for (const auto& name : sequencer.musicNames()) sequencer.music(name);
    });
    std::printf("synthesise effects: %8.2f ms (%.1f s of sound)\n", effectsMs, effectSeconds);
    std::printf("sequence music:     %8.2f ms (%.1f s of sound)\n", musicMs, musicSeconds);
    std::printf("  (one song at a time: %.2f ms)\n", musicSerialMs);
    std::printf("all clips at start: %8.2f ms\n", effectsMs + musicMs);

    kv::SoundSynth synth;
    synth.addRecipes(EffectRecipes::all());
    kv::MusicSequencer sequencer;
    sequencer.addRecipes(SongRecipes::all());
    const auto names = synth.effectNames();
    for (int voices : {16, 32}) {
        kv::AudioMixer mixer;
        std::vector<kv::ChannelId> channels;
        for (int i = 0; i < voices; ++i) {
            const kv::ChannelId id = mixer.createChannel();
            const auto& effect = names[std::size_t(i) % names.size()];
            // Voice 0 carries the song and the others share out the effects, wrapping when there
            // are more voices than names: with 10 names, voice 12 gets names[2].
            mixer.setClip(id, i == 0 ? sequencer.music("level1") : synth.effect(effect));
            mixer.setLoop(id, true);
            mixer.setPitch(id, 0.9f + 0.01f * float(i)); // off 1 so every voice interpolates
            mixer.setVolume(id, 0.8f);
            channels.push_back(id);
        }
        constexpr int kBlock = 512;
        // Two floats for each output frame, so 512 frames need 1024.
        std::vector<float> out(2 * kBlock);
        // One second of output at 48 kHz: the rate a phone's device would ask for.
        constexpr int kDeviceRate = 48000;
        // 48000 / 512 is 93 in whole numbers; the extra block makes 94, or 48128 frames, just over
        // the full second.
        const int blocks = kDeviceRate / kBlock + 1;
        const double mixMs = bestMs(10, [&] {
            for (kv::ChannelId id : channels) mixer.play(id);
            for (int b = 0; b < blocks; ++b) mixer.mix(out.data(), kBlock);
        });
        // A second is 1000 ms, so the share in percent is mixMs / 1000 * 100: 5 ms prints as 0.50
        // %.
        std::printf("mix %d channels, 1 s of 48 kHz output: %.3f ms (%.2f %% of one core)\n", voices, mixMs,
                    mixMs / 10.0);
    }
    return 0;
}
