#include "platform/audio/MusicSequencer.h"

#include "platform/audio/NoiseSource.h"
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>

namespace kv {

namespace {

using W = Waveform;

constexpr std::array<int, 7> kAeolian{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

constexpr const char* kFour = "x...x...x...x...";
constexpr const char* kBackbeat = "....x.......x...";
constexpr const char* kOffbeatHats = "..x...x...x...x.";
constexpr const char* kEighthHats = "x.x.x.x.x.x.x.x.";
constexpr const char* kSixteenthHats = "xxxxxxxxxxxxxxxx";

const SongRecipe kSongs[] = {
    // Calm and spacey: menus, map, story.
    {.name = "menuMusic", .bpm = 96.f, .root = 57, .scale = kAeolian, .chords = {0, 5, 2, 6},
     .padLevel = 0.55f, .padCutoff = 1400.f, .padAttack = 0.8f, .arpLevel = 0.25f,
     .arpStepsPerBeat = 2, .arpPattern = "0123", .arpAttack = 0.04f, .arpDecay = 0.3f,
     .echo = 0.45f},
    {.name = "mapMusic", .bpm = 104.f, .root = 55, .scale = kLydian, .chords = {0, 1, 5, 4},
     .padWave = W::Saw, .padLevel = 0.4f, .padCutoff = 900.f, .padAttack = 0.5f,
     .arpWave = W::Triangle, .arpLevel = 0.25f, .arpStepsPerBeat = 4, .arpPattern = "0213",
     .arpAttack = 0.03f, .arpDecay = 0.12f, .hat = kOffbeatHats, .drumLevel = 0.2f, .echo = 0.4f},
    {.name = "storyMusic", .bpm = 90.f, .root = 52, .scale = kDorian, .chords = {0, 3, 0, 6},
     .padLevel = 0.6f, .padCutoff = 1000.f, .padAttack = 1.2f, .arpLevel = 0.2f,
     .arpStepsPerBeat = 2, .arpPattern = "012321", .arpOctave = 2, .arpAttack = 0.05f,
     .arpDecay = 0.4f,
     .echo = 0.5f},

    // Driving: one per world, faster as the worlds go on.
    {.name = "level1", .bpm = 116.f, .root = 57, .scale = kAeolian, .chords = {0, 5, 3, 4},
     .padWave = W::Saw, .padLevel = 0.35f, .padCutoff = 1100.f, .padAttack = 0.2f,
     .arpWave = W::Square, .arpLevel = 0.2f, .arpStepsPerBeat = 4, .arpPattern = "0120",
     .arpDecay = 0.08f, .bassLevel = 0.45f, .bassStepsPerBeat = 2, .kick = kFour,
     .snare = kBackbeat, .hat = kOffbeatHats, .drumLevel = 0.5f, .echo = 0.25f},
    {.name = "level2", .bpm = 120.f, .root = 55, .scale = kDorian, .chords = {0, 6, 3, 0},
     .padLevel = 0.4f, .padCutoff = 1300.f, .padAttack = 0.15f, .arpWave = W::Saw,
     .arpLevel = 0.18f, .arpStepsPerBeat = 4, .arpPattern = "0312", .arpDecay = 0.07f,
     .bassLevel = 0.45f, .bassStepsPerBeat = 2, .kick = "x.....x.x.......",
     .snare = kBackbeat, .hat = kEighthHats, .drumLevel = 0.5f, .echo = 0.3f},
    {.name = "level3", .bpm = 124.f, .root = 53, .scale = kPhrygian, .chords = {0, 1, 6, 0},
     .padWave = W::Saw, .padLevel = 0.35f, .padCutoff = 900.f, .padAttack = 0.1f,
     .arpWave = W::Square, .arpLevel = 0.2f, .arpStepsPerBeat = 4, .arpPattern = "0102",
     .arpOctave = 2, .arpDecay = 0.06f, .bassLevel = 0.5f, .bassStepsPerBeat = 4,
     .kick = kFour, .snare = kBackbeat, .hat = kEighthHats, .drumLevel = 0.55f, .echo = 0.2f},
    {.name = "level4", .bpm = 128.f, .root = 58, .scale = kAeolian, .chords = {0, 3, 5, 4},
     .padLevel = 0.35f, .padCutoff = 1500.f, .padAttack = 0.1f, .arpWave = W::Triangle,
     .arpLevel = 0.22f, .arpStepsPerBeat = 4, .arpPattern = "0213", .arpDecay = 0.09f,
     .bassLevel = 0.5f, .bassStepsPerBeat = 4, .kick = "x...x...x...x.x.", .snare = kBackbeat,
     .hat = kSixteenthHats, .drumLevel = 0.5f, .echo = 0.25f},
    {.name = "level5", .bpm = 132.f, .root = 56, .scale = kHarmonicMinor, .chords = {0, 5, 4, 0},
     .padWave = W::Saw, .padLevel = 0.3f, .padCutoff = 1200.f, .padAttack = 0.08f,
     .arpWave = W::Saw, .arpLevel = 0.18f, .arpStepsPerBeat = 4, .arpPattern = "0123",
     .arpDecay = 0.06f, .bassWave = W::Square, .bassLevel = 0.45f, .bassStepsPerBeat = 4,
     .kick = kFour, .snare = "....x..x....x...", .hat = kEighthHats, .drumLevel = 0.55f,
     .echo = 0.2f},
    {.name = "level6", .bpm = 136.f, .root = 54, .scale = kAeolian, .chords = {0, 6, 5, 4},
     .padWave = W::Square, .padLevel = 0.3f, .padCutoff = 1000.f, .padAttack = 0.06f,
     .arpWave = W::Square, .arpLevel = 0.2f, .arpStepsPerBeat = 4, .arpPattern = "0321",
     .arpOctave = 2, .arpDecay = 0.05f, .bassLevel = 0.5f, .bassStepsPerBeat = 4,
     .kick = "x..xx...x..xx...", .snare = kBackbeat, .hat = kSixteenthHats, .drumLevel = 0.6f,
     .echo = 0.2f},

    // The most intense: every voice busy, dark and dissonant.
    {.name = "boss", .bpm = 140.f, .root = 52, .scale = kPhrygian, .chords = {0, 1, 0, 6},
     .padWave = W::Saw, .padLevel = 0.35f, .padCutoff = 1600.f, .padAttack = 0.05f,
     .arpWave = W::Saw, .arpLevel = 0.25f, .arpStepsPerBeat = 4, .arpPattern = "01203102",
     .arpDecay = 0.05f, .bassLevel = 0.6f, .bassStepsPerBeat = 4, .kick = "x.x.x.xxx.x.x.xx",
     .snare = "....x..x.x..x.xx", .hat = kSixteenthHats, .drumLevel = 0.85f, .echo = 0.15f},
};

// Drum hits are little effects of their own.
const EffectRecipe kKick{.name = "kick", .duration = 0.25f, .gain = 1.f, .freq = 150.f,
                         .sweep = 0.3f, .sweepTime = 0.09f, .decay = 0.09f};
const EffectRecipe kSnare{.name = "snare", .duration = 0.18f, .gain = 0.7f, .toneLevel = 0.4f,
                          .freq = 190.f, .sweep = 0.8f, .decay = 0.05f, .noiseLevel = 1.f,
                          .noiseMode = FilterMode::Bandpass, .noiseCutoff = 1800.f,
                          .noiseQ = 0.8f, .noiseDecay = 0.06f};
const EffectRecipe kHat{.name = "hat", .duration = 0.05f, .gain = 0.35f, .toneLevel = 0.f,
                        .decay = 0.015f, .noiseLevel = 1.f, .noiseMode = FilterMode::Highpass,
                        .noiseCutoff = 7000.f};

float midiToHz(int note) { return 440.f * std::exp2(float(note - 69) / 12.f); }

// Scale degree (any integer) to a MIDI note, climbing octaves as it wraps.
int degreeNote(const SongRecipe& s, int degree) {
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return s.root + 12 * octave + s.scale[std::size_t(degree - 7 * octave)];
}

// The four tones the arpeggio walks: the bar's triad and its root an octave up.
std::array<int, 4> chordTones(const SongRecipe& s, int bar) {
    const int d = s.chords[std::size_t(bar) % s.chords.size()];
    return {degreeNote(s, d), degreeNote(s, d + 2), degreeNote(s, d + 4), degreeNote(s, d) + 12};
}

// A buffer indexed around a circle.
struct Loop {
    std::vector<float>& buf;
    std::size_t wrap(long long at) const {
        const long long n = (long long)buf.size();
        return std::size_t(((at % n) + n) % n);
    }
    void addClip(long long at, const std::vector<float>& clip, float level) {
        std::size_t j = wrap(at);
        for (float v : clip) {
            buf[j] += v * level;
            if (++j == buf.size()) j = 0;
        }
    }
};

// One note written into the loop; a tail past the end wraps to the start, which
// is what makes the loop seamless.
void addNote(Loop loop, long long start, int length, int release, float hz, Waveform wave,
             float level, float attack, float decay, float cutoff, float detune, float phase) {
    constexpr float sr = float(AudioClip::kSampleRate);
    const int attackSamples = std::max(1, int(attack * sr));
    const float decayStep = decay > 0.f ? std::exp(-1.f / (decay * sr)) : 1.f;
    const float lp = 1.f - std::exp(-2.f * 3.14159265f * cutoff / sr);
    Oscillator a(wave, phase), b(wave, phase + 0.37f);
    float env = 1.f, y = 0.f;
    const int total = length + release;
    std::size_t j = loop.wrap(start);
    for (int i = 0; i < total; ++i) {
        float e = i < attackSamples ? float(i) / float(attackSamples) : env;
        if (i >= attackSamples) env *= decayStep;
        if (i >= length) e *= 1.f - float(i - length) / float(release);
        float v = a.next(hz * (1.f + detune));
        if (detune != 0.f) v = 0.5f * (v + b.next(hz * (1.f - detune)));
        y += lp * (v - y);
        loop.buf[j] += y * e * level;
        if (++j == loop.buf.size()) j = 0;
    }
}

} // namespace

std::shared_ptr<const AudioClip> MusicSequencer::render(const SongRecipe& s) {
    constexpr float sr = float(AudioClip::kSampleRate);
    const double beat = 60.0 / s.bpm * sr; // samples
    const int beats = 4 * std::max(1, s.bars);
    const std::size_t n = std::size_t(std::llround(beat * beats));
    std::vector<float> dry(n, 0.f), wet(n, 0.f);
    Loop dryLoop{dry}, wetLoop{wet};
    NoiseSource rng = NoiseSource::forName(s.name);
    const auto at = [&](double beats) { return (long long)std::llround(beats * beat); };

    for (int bar = 0; bar < s.bars; ++bar) {
        const auto tones = chordTones(s, bar);
        const int barLength = int(at(4.0 * (bar + 1)) - at(4.0 * bar));

        // Pad: the triad held through the bar, released into the next.
        for (int k = 0; k < 3; ++k)
            addNote(wetLoop, at(4.0 * bar), barLength, barLength / 2, midiToHz(tones[std::size_t(k)]),
                    s.padWave, s.padLevel / 3.f, s.padAttack, 0.f, s.padCutoff, 0.004f,
                    0.5f + 0.5f * rng.next());

        if (s.arpStepsPerBeat > 0) {
            const int steps = 4 * s.arpStepsPerBeat;
            const std::size_t patternLength = std::strlen(s.arpPattern);
            for (int i = 0; i < steps; ++i) {
                const int tone = s.arpPattern[std::size_t(bar * steps + i) % patternLength] - '0';
                const double from = 4.0 * bar + double(i) / s.arpStepsPerBeat;
                const int length = int(0.9 * beat / s.arpStepsPerBeat);
                const int note = tones[std::size_t(std::clamp(tone, 0, 3))] + 12 * (s.arpOctave - 1);
                addNote(wetLoop, at(from), length, int(0.005f * sr), midiToHz(note), s.arpWave,
                        s.arpLevel, s.arpAttack, s.arpDecay, 5000.f, 0.f, 0.f);
            }
        }

        if (s.bassLevel > 0.f) {
            const int steps = 4 * s.bassStepsPerBeat;
            const int length = int(0.8 * beat / s.bassStepsPerBeat);
            for (int i = 0; i < steps; ++i) {
                // Every fourth step jumps an octave for drive.
                const int note = tones[0] - 24 + (i % 4 == 3 ? 12 : 0);
                addNote(dryLoop, at(4.0 * bar + double(i) / s.bassStepsPerBeat), length,
                        int(0.005f * sr), midiToHz(note), s.bassWave, s.bassLevel, 0.004f,
                        0.12f, 600.f, 0.f, 0.f);
            }
        }
    }

    struct Lane { const char* grid; const EffectRecipe* hit; };
    const Lane lanes[] = {{s.kick, &kKick}, {s.snare, &kSnare}, {s.hat, &kHat}};
    for (const Lane& lane : lanes) {
        const std::size_t len = std::strlen(lane.grid);
        if (len == 0) continue;
        const auto hit = SoundSynth::render(*lane.hit);
        for (int bar = 0; bar < s.bars; ++bar)
            for (std::size_t i = 0; i < 16; ++i)
                if (lane.grid[i % len] == 'x')
                    dryLoop.addClip(at(4.0 * bar + double(i) / 4.0), hit->samples(),
                                    s.drumLevel * (0.85f + 0.15f * rng.next()));
    }

    // A circular echo on pad and arpeggio (dotted eighth): the repeats of the
    // last notes land at the top of the loop, as they would when it plays again.
    std::vector<float> out(dry);
    const long long delay = at(0.75);
    float feedback = 1.f;
    for (int tap = 0; tap <= 3; ++tap) {
        std::size_t j = dryLoop.wrap(delay * tap);
        for (std::size_t i = 0; i < n; ++i) {
            out[j] += feedback * wet[i];
            if (++j == n) j = 0;
        }
        feedback *= s.echo;
    }

    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0.f)
        for (float& v : out) v *= s.gain / peak;
    return std::make_shared<const AudioClip>(s.name, std::move(out));
}

std::shared_ptr<const AudioClip> MusicSequencer::music(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    for (const SongRecipe& s : kSongs) {
        if (name != s.name) continue;
        auto clip = render(s);
        cache_.emplace(name, clip);
        return clip;
    }
    return nullptr;
}

std::vector<std::string> MusicSequencer::musicNames() const {
    std::vector<std::string> names;
    for (const SongRecipe& s : kSongs) names.emplace_back(s.name);
    return names;
}

void MusicSequencer::synthesiseAll() {
    // Songs are independent and take most of the start-up time: one thread each.
    std::vector<std::pair<std::string, std::future<std::shared_ptr<const AudioClip>>>> pending;
    for (const SongRecipe& s : kSongs)
        if (!cache_.count(s.name)) {
            const auto job = [&s] { return render(s); };
            std::future<std::shared_ptr<const AudioClip>> clip;
            try {
                clip = std::async(std::launch::async, job);
            } catch (const std::system_error&) { // no thread to spare: render here
                clip = std::async(std::launch::deferred, job);
            }
            pending.emplace_back(s.name, std::move(clip));
        }
    for (auto& [name, clip] : pending) cache_.emplace(name, clip.get());
}

} // namespace kv
