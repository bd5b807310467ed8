/*
 * Renders a sound effect in one pass over its samples: an enveloped tone plus a filtered noise
 * layer, then tremolo and an optional lowpass over the sum. Oscillators, filters and decay levels
 * carry state from one sample to the next, so the samples must be made in order. Only afterwards
 * is the end faded and the whole scaled to the recipe's peak. The noise is seeded from the
 * recipe's name, so a repeated render gives the same samples.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/NoiseSource.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv {

std::shared_ptr<const AudioClip> SoundSynth::render(const EffectRecipe& r) {
    constexpr float sr = float(AudioClip::kSampleRate);
    const int n = std::max(1, int(std::lround(r.duration * sr)));
    std::vector<float> out(std::size_t(n), 0.f);

    const int notes = std::max(1, r.notes);
    const int noteSamples = notes > 1 ? std::max(1, int(r.noteLength * sr)) : n;
    const float attack = std::max(r.attack, 1.f / sr);
    // The level falls to 1/e, about 37 %, in r.decay seconds; the floor avoids a division by zero.
    const float decayStep = std::exp(-1.f / (std::max(r.decay, 1e-4f) * sr));
    const float noiseDecay = r.noiseDecay > 0.f ? r.noiseDecay : r.decay;
    const float noiseDecayStep = std::exp(-1.f / (std::max(noiseDecay, 1e-4f) * sr));
    // Slow swells fade their noise in too; taps keep a sharp click.
    const float noiseAttack = r.attack > 0.02f ? r.attack : 0.0005f;
    // Multiplied in once per sample, this brings the pitch to r.sweep times its start after
    // r.sweepTime: 0.5 over 0.1 s ends an octave down.
    const float sweepStep = std::pow(std::max(r.sweep, 1e-3f), 1.f / (std::max(r.sweepTime, 1e-3f) * sr));
    const int sweepSamples = int(r.sweepTime * sr);
    const float driveNorm = r.drive > 0.f ? 1.f / std::tanh(r.drive) : 1.f;
    // fmIndex is in radians, the oscillator's phase offset in cycles.
    const float fmScale = r.fmIndex / (2.f * 3.14159265f);

    Oscillator carrier(r.wave), modulator(Waveform::Sine), partial(Waveform::Sine);
    NoiseSource noise = NoiseSource::forName(r.name);
    StateVariableFilter noiseFilter(r.noiseMode, r.noiseCutoff, r.noiseQ);
    std::optional<StateVariableFilter> lowpass;
    if (r.lowpass > 0.f) lowpass.emplace(FilterMode::Lowpass, r.lowpass);
    const bool noiseSweeps = r.noiseCutoffEnd > 0.f && r.noiseCutoffEnd != r.noiseCutoff;
    const float holdSamples = r.crackleRate > 0.f ? sr / r.crackleRate : 0.f;

    float env = 0.f, noteDecay = 1.f, hz = r.freq, noiseEnv = 1.f;
    float held = 0.f, holdCount = 0.f;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / sr;
        const int inNote = i % noteSamples;
        const int note = std::min(i / noteSamples, notes - 1);
        // Each note restarts the decay and the pitch sweep; past the last note's slot nothing
        // restarts, so that note rings on.
        if (i < notes * noteSamples && inNote == 0) {
            noteDecay = 1.f;
            hz = (note % 2 == 1 && r.secondFreq > 0.f) ? r.secondFreq : r.freq;
        }
        const float tn = float(i - note * noteSamples) / sr;
        if (tn < attack) {
            env = tn / attack;
        } else {
            env = noteDecay;
            noteDecay *= decayStep;
        }

        float f = hz;
        if (r.vibratoDepth > 0.f) f *= 1.f + r.vibratoDepth * Oscillator::sine(r.vibratoRate * t);
        float phaseOffset = 0.f;
        if (r.fmRatio > 0.f) phaseOffset = fmScale * env * modulator.next(f * r.fmRatio);
        float tone = carrier.next(f, phaseOffset);
        if (r.partialLevel > 0.f) tone += r.partialLevel * partial.next(f * r.partialRatio);
        if (r.drive > 0.f) tone = std::tanh(r.drive * tone) * driveNorm;
        tone *= env;
        if (i - note * noteSamples < sweepSamples) hz *= sweepStep;

        float s = r.toneLevel * tone;
        if (r.noiseLevel > 0.f) {
            // The cutoff moves by equal ratios: from 4000 to 1000 Hz it passes 2000 half way.
            if (noiseSweeps && i % 32 == 0)
                noiseFilter.setCutoff(r.noiseCutoff *
                                      std::pow(r.noiseCutoffEnd / r.noiseCutoff, t / r.duration));
            float raw;
            if (holdSamples > 0.f) {
                // Adding to the count keeps its fraction, so the rate holds on average: with
                // holdSamples 2.5, new values come at samples 0, 2, 4, 7 and 9.
                if (--holdCount <= 0.f) { held = noise.next(); holdCount += holdSamples; }
                raw = held;
            } else {
                raw = noise.next();
            }
            const float ramp = t < noiseAttack ? t / noiseAttack : 1.f;
            s += r.noiseLevel * noiseFilter.process(raw) * noiseEnv * ramp;
            noiseEnv *= noiseDecayStep;
        }
        if (r.tremoloDepth > 0.f) {
            // The quarter cycle starts the tremolo at full level. Each squaring doubles the
            // exponent, so a sharpness of 3 or 4 gives g to the 4th.
            float g = 0.5f + 0.5f * Oscillator::sine(r.tremoloRate * t + 0.25f);
            for (int k = 1; k < r.tremoloSharpness; k *= 2) g *= g;
            s *= 1.f - r.tremoloDepth * (1.f - g);
        }
        if (lowpass) s = lowpass->process(s);
        out[std::size_t(i)] = s;
    }

    // A short fade so the clip never ends on a click.
    const int fade = std::min(n, int(0.005f * sr));
    for (int i = 0; i < fade; ++i) out[std::size_t(n - 1 - i)] *= float(i) / float(fade);

    // Measured after the fade, so the loudest remaining sample lands on r.gain; a silent clip is
    // left as it is.
    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0.f) {
        const float k = r.gain / peak;
        for (float& v : out) v *= k;
    }
    return std::make_shared<const AudioClip>(r.name, std::move(out), false, r.priority);
}

void SoundSynth::synthesiseAll() {
    for (const EffectRecipe& r : bank_.recipes()) bank_.clip(r.name);
}

} // namespace kv
