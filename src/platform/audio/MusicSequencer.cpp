/*
 * Renders a song recipe into one mono clip that loops without a seam. Each bar gets a plan, from
 * which notes and drum hits are written into two circular buffers: bass and drums dry, pad and
 * arpeggio wet. The wet one is echoed around the circle, added to the dry one, and the sum is
 * scaled to the recipe's loudness. The bank-facing methods collect recipes that have no clip yet,
 * render them, in parallel where threads exist, and hand the clips to the bank from the calling
 * thread.
 */
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/LoudnessMeter.h"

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

// Drum hits are little effects of their own.
const EffectRecipe kKick{.name = "kick", .duration = 0.25f, .gain = 1.f, .freq = 150.f,
                         .sweep = 0.3f, .sweepTime = 0.09f, .decay = 0.09f};
// Mostly band-passed noise; the short 190 Hz tone sits under it at 0.4.
const EffectRecipe kSnare{.name = "snare", .duration = 0.18f, .gain = 0.7f, .toneLevel = 0.4f,
                          .freq = 190.f, .sweep = 0.8f, .decay = 0.05f, .noiseLevel = 1.f,
                          .noiseMode = FilterMode::Bandpass, .noiseCutoff = 1800.f,
                          .noiseQ = 0.8f, .noiseDecay = 0.06f};
// Noise alone. toneLevel has to be set to 0 here because EffectRecipe defaults it to 1.
const EffectRecipe kHat{.name = "hat", .duration = 0.05f, .gain = 0.35f, .toneLevel = 0.f,
                        .decay = 0.015f, .noiseLevel = 1.f, .noiseMode = FilterMode::Highpass,
                        .noiseCutoff = 7000.f};

// Note 69 is 440 Hz and every 12 notes double it, so 57 gives 220 Hz.
float midiToHz(int note) { return 440.f * std::exp2(float(note - 69) / 12.f); }

// Scale degree (any integer) to a MIDI note, climbing octaves as it wraps.
int degreeNote(const SongRecipe& s, int degree) {
    // Division truncates towards zero, so negative degrees are shifted by 6 to round down. Degree
    // 9 is octave 1, index 2; degree -1 is octave -1, index 6. The scale must hold seven entries.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return s.root + 12 * octave + s.scale[std::size_t(degree - 7 * octave)];
}

// What one bar plays: in a plain loop every bar is alike but for its chord;
// a song in sections changes them by section (see SongRecipe).
struct BarPlan {
    int chord = 0;  // scale degree
    // Digits 0 to 3, each picking one of chordTones().
    const char* arpPattern = "";
    bool arpBackwards = false;
    // 1 plays the chord tones where they are; each step above adds 12 notes.
    int arpOctave = 1;
    bool bass = true;
    int bassStepsPerBeat = 2;
    // Drum grids: an 'x' is a hit, other characters are rests, and an empty string silences the
    // drum for the bar.
    const char* kick = "";
    const char* snare = "";
    const char* hat = "";
};

constexpr int kIntroBars = 4;
// Sixteen sixteenths: a hit on beat two, one on step 10, then the whole last beat.
constexpr const char* kFill = "....x.....x.xxxx";
constexpr const char* kSixteenths = "xxxxxxxxxxxxxxxx";

int totalBars(const SongRecipe& s) {
    // With sections of 8 bars this is 4 + 32 = 36, and s.bars is ignored. A plain loop has at
    // least one bar, since an empty buffer would make Loop::wrap() divide by zero.
    return s.sectionBars > 0 ? kIntroBars + 4 * s.sectionBars : std::max(1, s.bars);
}

BarPlan planOf(const SongRecipe& s, int bar) {
    // Starts from the recipe's own settings; the branches below change only what differs. The
    // recipe needs at least one chord for the modulo.
    BarPlan p{s.chords[std::size_t(bar) % s.chords.size()], s.arpPattern, false, s.arpOctave, s.bassLevel > 0.f,
              s.bassStepsPerBeat, s.kick, s.snare, s.hat};
    if (s.sectionBars <= 0) return p;
    if (bar < kIntroBars) {
        // The intro leaves only pad and arpeggio, with the hat joining in its last bar.
        p.bass = false;
        p.kick = p.snare = "";
        p.hat = bar == kIntroBars - 1 ? s.hat : "";
        return p;
    }
    // With sections of 8, bar 21 gives 17 / 8 = 2 and 17 % 8 = 1: the second bar of the varied A.
    const int section = (bar - kIntroBars) / s.sectionBars;  // 0 A, 1 B, 2 A varied, 3 B varied
    const int inSection = (bar - kIntroBars) % s.sectionBars;
    if (section % 2 == 1) {
        // B starts two chords further on: of four chords it plays the third, fourth, first,
        // second.
        p.chord = s.chords[std::size_t(inSection + 2) % s.chords.size()];
        p.arpBackwards = true;
    } else {
        p.chord = s.chords[std::size_t(inSection) % s.chords.size()];
    }
    if (section == 2) {
        p.arpOctave += 1;
        // Only a song that has a hat gets the busier one; the fill below treats the snare the same
        // way.
        if (std::strlen(s.hat) > 0) p.hat = kSixteenths;
    }
    if (section == 3) p.bassStepsPerBeat = 4;
    if (inSection == s.sectionBars - 1 && std::strlen(s.snare) > 0) p.snare = kFill;
    return p;
}

// The four tones the arpeggio walks: the bar's triad and its root an octave up.
std::array<int, 4> chordTones(const SongRecipe& s, int degree) {
    const int d = degree;
    return {degreeNote(s, d), degreeNote(s, d + 2), degreeNote(s, d + 4), degreeNote(s, d) + 12};
}

// A buffer indexed around a circle.
struct Loop {
    // A reference, so copies of Loop passed by value still write to the same buffer.
    std::vector<float>& buf;
    std::size_t wrap(long long at) const {
        const long long n = (long long)buf.size();
        // The second modulo brings negative positions into range: with 100 samples, -5 becomes 95.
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
    // At least one sample, so the attack ramp never divides by zero.
    const int attackSamples = std::max(1, int(attack * sr));
    // A decay of 0 means the note holds its level until the release.
    const float decayStep = decay > 0.f ? std::exp(-1.f / (decay * sr)) : 1.f;
    const float lp = 1.f - std::exp(-2.f * 3.14159265f * cutoff / sr);
    // The second oscillator starts 0.37 further on so the two don't begin in step; it is heard
    // only with detune.
    Oscillator a(wave, phase), b(wave, phase + 0.37f);
    float env = 1.f, y = 0.f;
    const int total = length + release;
    std::size_t j = loop.wrap(start);
    for (int i = 0; i < total; ++i) {
        float e = i < attackSamples ? float(i) / float(attackSamples) : env;
        // Decay waits for the attack to finish, so the envelope falls from the full 1 the ramp was
        // heading for.
        if (i >= attackSamples) env *= decayStep;
        // Linear fade over the release. With a release of 0 the loop ends at length, so this never
        // divides by zero.
        if (i >= length) e *= 1.f - float(i - length) / float(release);
        float v = a.next(hz * (1.f + detune));
        // One voice slightly sharp, one slightly flat, halved to keep the level of one. At 440 Hz
        // a detune of 0.004 sets them about 3.5 Hz apart, a slow beating.
        if (detune != 0.f) v = 0.5f * (v + b.next(hz * (1.f - detune)));
        y += lp * (v - y);
        loop.buf[j] += y * e * level;
        if (++j == loop.buf.size()) j = 0;
    }
}

} // namespace

std::shared_ptr<const AudioClip> MusicSequencer::render(const SongRecipe& s) {
    constexpr float sr = float(AudioClip::kSampleRate);
    // Kept as a fraction. at() rounds each position measured from the start of the song, so
    // rounding errors don't add up from beat to beat.
    const double beat = 60.0 / s.bpm * sr; // samples
    const int bars = totalBars(s);
    const std::size_t n = std::size_t(std::llround(beat * 4 * bars));
    std::vector<float> dry(n, 0.f), wet(n, 0.f);
    Loop dryLoop{dry}, wetLoop{wet};
    // The pad phases draw from this first and the drum levels after them, so an extra draw shifts
    // all the values that follow.
    NoiseSource rng = NoiseSource::forName(s.name);
    const auto at = [&](double beats) { return (long long)std::llround(beats * beat); };

    // At least 1 keeps the modulo valid. An empty pattern then reads its terminator, which the
    // clamp below turns into tone 0, so the root plays on every step.
    const std::size_t patternLength = std::max<std::size_t>(1, std::strlen(s.arpPattern));
    for (int bar = 0; bar < bars; ++bar) {
        const BarPlan plan = planOf(s, bar);
        const auto tones = chordTones(s, plan.chord);
        // The difference of two rounded positions, so each bar ends exactly where the next begins.
        const int barLength = int(at(4.0 * (bar + 1)) - at(4.0 * bar));

        // Pad: the triad held through the bar, released into the next.
        for (int k = 0; k < 3; ++k)
            addNote(wetLoop, at(4.0 * bar), barLength, barLength / 2, midiToHz(tones[std::size_t(k)]),
                    s.padWave, s.padLevel / 3.f, s.padAttack, 0.f, s.padCutoff, 0.004f,
                    0.5f + 0.5f * rng.next());

        if (s.arpStepsPerBeat > 0) {
            const int steps = 4 * s.arpStepsPerBeat;
            for (int i = 0; i < steps; ++i) {
                // Counted from the start of the song, not the bar, so odd pattern lengths run
                // across bar lines: with 6 digits and 8 steps a bar, the second bar starts at
                // digit 2.
                const std::size_t step = std::size_t(bar * steps + i) % patternLength;
                const std::size_t index = plan.arpBackwards ? patternLength - 1 - step : step;
                const int tone = plan.arpPattern[index] - '0';
                const double from = 4.0 * bar + double(i) / s.arpStepsPerBeat;
                // Nine tenths of a step, leaving a small gap that separates repeated notes.
                const int length = int(0.9 * beat / s.arpStepsPerBeat);
                const int note = tones[std::size_t(std::clamp(tone, 0, 3))] + 12 * (plan.arpOctave - 1);
                addNote(wetLoop, at(from), length, int(0.005f * sr), midiToHz(note), s.arpWave,
                        s.arpLevel, s.arpAttack, s.arpDecay, 5000.f, 0.f, 0.f);
            }
        }

        if (plan.bass) {
            // 2 steps per beat make 8 notes a bar; the 4 used in the varied B make 16.
            const int steps = 4 * plan.bassStepsPerBeat;
            const int length = int(0.8 * beat / plan.bassStepsPerBeat);
            for (int i = 0; i < steps; ++i) {
                // Every fourth step jumps an octave for drive.
                const int note = tones[0] - 24 + (i % 4 == 3 ? 12 : 0);
                // Written to the dry buffer, so the echo leaves the bass alone.
                addNote(dryLoop, at(4.0 * bar + double(i) / plan.bassStepsPerBeat), length,
                        int(0.005f * sr), midiToHz(note), s.bassWave, s.bassLevel, 0.004f,
                        0.12f, 600.f, 0.f, 0.f);
            }
        }
    }

    // The member pointer picks which grid of the bar's plan a lane reads, letting one loop serve
    // all three drums.
    struct Lane { const char* BarPlan::*grid; const EffectRecipe* hit; };
    const Lane lanes[] = {{&BarPlan::kick, &kKick}, {&BarPlan::snare, &kSnare}, {&BarPlan::hat, &kHat}};
    for (const Lane& lane : lanes) {
        std::shared_ptr<const AudioClip> hit;
        for (int bar = 0; bar < bars; ++bar) {
            const char* grid = planOf(s, bar).*lane.grid;
            const std::size_t len = std::strlen(grid);
            if (len == 0) continue;
            // Rendered once per lane, and not at all if every bar's grid is empty.
            if (!hit) hit = SoundSynth::render(*lane.hit);
            // Always sixteen steps a bar: a shorter grid repeats, so "x..." hits on every beat,
            // and anything past the sixteenth character is not played.
            for (std::size_t i = 0; i < 16; ++i)
                if (grid[i % len] == 'x')
                    dryLoop.addClip(at(4.0 * bar + double(i) / 4.0), hit->samples(),
                                    s.drumLevel * (0.85f + 0.15f * rng.next()));
        }
    }

    // A circular echo on pad and arpeggio (dotted eighth): the repeats of the
    // last notes land at the top of the loop, as they would when it plays again.
    std::vector<float> out(dry);
    const long long delay = at(0.75);
    float feedback = 1.f;
    // Tap 0 is the wet signal itself at full level; an echo of 0.5 adds repeats at 0.5, 0.25 and
    // 0.125. Each tap reads wet and writes out, so the repeats don't feed one another.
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
    // A silent song is left as it is, since the gain below divides by the peak.
    if (peak > 0.f) {
        std::vector<float> stereo(2 * out.size());
        // The meter expects two sides, so the mono loop is given to both.
        for (std::size_t i = 0; i < out.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = out[i];
        const double measured = LoudnessMeter::integratedLufs(stereo, AudioClip::kSampleRate);
        // The smaller of two gains wins, so reaching the loudness never pushes the peak over
        // s.gain. With peak 2 and gain 0.8 the limit is 0.4; going from -10 to -16 LUFS asks for
        // about 0.5, so 0.4 is used. A loop too short for one 400 ms block measures kSilence and
        // goes by its peak alone.
        float k = s.gain / peak;
        if (measured > LoudnessMeter::kSilence)
            k = std::min(k, float(std::pow(10.0, (s.loudness - measured) / 20.0)));
        for (float& v : out) v *= k;
    }
    return std::make_shared<const AudioClip>(s.name, std::move(out));
}

// Clips come back in the order of the recipes, which callers rely on to match them by index. The
// recipes must stay in place until this returns, as the jobs hold only pointers.
std::vector<std::shared_ptr<const AudioClip>> MusicSequencer::renderAll(std::span<const SongRecipe* const> recipes) {
    // Songs are independent and take most of the start-up time: one thread each.
#ifdef __EMSCRIPTEN__
    // The page has no threads: a thread asked for there never runs, and waiting on it
    // would hang the page, so the songs are made one after another here.
    std::vector<std::shared_ptr<const AudioClip>> made;
    for (const SongRecipe* s : recipes) made.push_back(render(*s));
    return made;
#else
    std::vector<std::future<std::shared_ptr<const AudioClip>>> pending;
    for (const SongRecipe* s : recipes) {
        const auto job = [s] { return render(*s); };
        try {
            pending.push_back(std::async(std::launch::async, job));
        } catch (const std::system_error&) { // no thread to spare: render here
            // A deferred job runs inside get() below, on the calling thread.
            pending.push_back(std::async(std::launch::deferred, job));
        }
    }
    std::vector<std::shared_ptr<const AudioClip>> clips;
    // Waits for each song in turn; an exception thrown while rendering comes out here.
    for (auto& clip : pending) clips.push_back(clip.get());
    return clips;
#endif
}

// Pins the clips, so they stay for good even in a bank that otherwise holds them loosely. The
// pointers in due refer to the bank's own recipes, so none may be added before the loop ends.
void MusicSequencer::synthesiseAll() {
    std::vector<const SongRecipe*> due;
    for (const SongRecipe& s : bank_.recipes())
        if (!bank_.rendered(s.name)) due.push_back(&s);
    const auto clips = renderAll(due);
    for (std::size_t i = 0; i < due.size(); ++i) bank_.pin(due[i]->name, clips[i]);
}

// Renders the named songs that have no live clip. Unknown names are passed over and a name given
// twice is rendered once. The clips are kept the bank's way: in one that holds loosely, only the
// last ClipBank::kRecent survive this call unless someone else holds them.
void MusicSequencer::prepare(std::span<const std::string> names) {
    std::vector<const SongRecipe*> due;
    for (const std::string& name : names)
        for (const SongRecipe& s : bank_.recipes())
            if (name == s.name && !bank_.rendered(s.name) && std::find(due.begin(), due.end(), &s) == due.end())
                due.push_back(&s);
    if (due.empty()) return;
    const auto clips = renderAll(due);
    for (std::size_t i = 0; i < due.size(); ++i) bank_.keep(due[i]->name, clips[i]);
}

} // namespace kv
