#include "platform/audio/SoundSynth.h"

#include "platform/audio/NoiseSource.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv {

namespace {

using W = Waveform;
using F = FilterMode;

// Taps are short clicks and thuds pitched by material (rock low, metal bright
// and inharmonic, crystal high and glassy); explosions are noise with a falling
// filter and a quick decay; interface sounds are two-note blips.
const EffectRecipe kRecipes[] = {
    // Interface.
    {.name = "buttonFX", .duration = 0.12f, .gain = 0.45f, .wave = W::Triangle, .freq = 880.f,
     .notes = 2, .noteLength = 0.055f, .decay = 0.022f, .lowpass = 5000.f},
    {.name = "notif", .duration = 0.32f, .gain = 0.5f, .freq = 784.f, .secondFreq = 1175.f,
     .notes = 2, .noteLength = 0.09f, .partialRatio = 2.f, .partialLevel = 0.3f, .attack = 0.004f,
     .decay = 0.08f},
    {.name = "ner", .duration = 0.32f, .gain = 0.5f, .wave = W::Square, .freq = 330.f,
     .secondFreq = 220.f, .notes = 2, .noteLength = 0.13f, .sweep = 0.94f, .sweepTime = 0.12f,
     .tremoloRate = 32.f, .tremoloDepth = 0.45f, .drive = 2.5f, .attack = 0.003f, .decay = 0.1f,
     .lowpass = 2600.f},
    {.name = "hxspend", .duration = 0.75f, .gain = 0.5f, .freq = 1568.f, .secondFreq = 2093.f,
     .notes = 2, .noteLength = 0.08f, .fmRatio = 4.f, .fmIndex = 0.8f, .partialRatio = 2.76f,
     .partialLevel = 0.25f, .attack = 0.001f, .decay = 0.22f},
    {.name = "alert", .duration = 0.9f, .gain = 0.55f, .wave = W::Square, .freq = 880.f,
     .secondFreq = 660.f, .notes = 4, .noteLength = 0.22f, .attack = 0.005f, .decay = 0.3f,
     .lowpass = 3500.f},
    {.name = "logofx", .duration = 2.f, .gain = 0.5f, .wave = W::Triangle, .freq = 440.f,
     .sweep = 2.f, .sweepTime = 1.5f, .partialRatio = 1.5f, .partialLevel = 0.6f,
     .vibratoRate = 5.f, .vibratoDepth = 0.004f, .attack = 0.4f, .decay = 0.9f, .lowpass = 4000.f},

    // Taps and kills.
    {.name = "pum", .duration = 0.16f, .gain = 0.6f, .freq = 150.f, .sweep = 0.45f,
     .sweepTime = 0.08f, .decay = 0.045f, .noiseLevel = 0.6f, .noiseCutoff = 900.f,
     .noiseDecay = 0.012f},
    {.name = "da", .duration = 0.6f, .gain = 0.8f, .toneLevel = 0.6f, .freq = 90.f, .sweep = 0.5f,
     .sweepTime = 0.3f, .decay = 0.18f, .noiseLevel = 1.f, .noiseCutoff = 2500.f,
     .noiseCutoffEnd = 250.f},
    {.name = "escombroImpacto", .duration = 0.18f, .gain = 0.55f, .freq = 620.f, .fmRatio = 1.41f,
     .fmIndex = 1.5f, .decay = 0.05f, .noiseLevel = 0.5f, .noiseMode = F::Highpass,
     .noiseCutoff = 3000.f, .noiseDecay = 0.006f},
    {.name = "escombroExplosion", .duration = 0.75f, .gain = 0.8f, .wave = W::Square,
     .toneLevel = 0.35f, .freq = 310.f, .sweep = 0.7f, .sweepTime = 0.4f, .fmRatio = 1.41f,
     .fmIndex = 2.f, .decay = 0.2f, .noiseLevel = 1.f, .noiseMode = F::Bandpass,
     .noiseCutoff = 2200.f, .noiseCutoffEnd = 700.f, .noiseQ = 1.2f, .crackleRate = 6000.f},
    {.name = "diamondDamage", .duration = 0.35f, .gain = 0.5f, .freq = 2637.f, .fmRatio = 3.53f,
     .fmIndex = 0.6f, .decay = 0.12f, .noiseLevel = 0.15f, .noiseMode = F::Highpass,
     .noiseCutoff = 6000.f, .noiseDecay = 0.003f},
    {.name = "diamondExplosion", .duration = 0.9f, .gain = 0.75f, .toneLevel = 0.7f,
     .freq = 3136.f, .sweep = 0.5f, .sweepTime = 0.6f, .fmRatio = 3.53f, .fmIndex = 1.f,
     .decay = 0.25f, .noiseLevel = 0.8f, .noiseMode = F::Highpass, .noiseCutoff = 4000.f,
     .crackleRate = 9000.f},
    {.name = "boss3pum", .duration = 0.16f, .gain = 0.6f, .wave = W::Square, .freq = 240.f,
     .sweep = 0.8f, .fmRatio = 2.1f, .fmIndex = 0.8f, .decay = 0.05f, .noiseLevel = 0.5f,
     .noiseMode = F::Bandpass, .noiseCutoff = 1500.f, .noiseDecay = 0.01f, .lowpass = 1800.f},
    {.name = "boss1pum", .duration = 0.22f, .gain = 0.65f, .wave = W::Saw, .freq = 95.f,
     .sweep = 0.6f, .decay = 0.07f, .noiseLevel = 0.7f, .noiseCutoff = 600.f,
     .noiseDecay = 0.02f, .lowpass = 900.f},
    {.name = "boss1explosion", .duration = 1.9f, .gain = 0.9f, .toneLevel = 0.8f, .freq = 60.f,
     .sweep = 0.5f, .sweepTime = 1.f, .decay = 0.55f, .noiseLevel = 1.f, .noiseCutoff = 3500.f,
     .noiseCutoffEnd = 120.f},
    {.name = "boss3explosion", .duration = 2.3f, .gain = 0.9f, .wave = W::Saw, .toneLevel = 0.5f,
     .freq = 45.f, .sweep = 0.6f, .sweepTime = 1.5f, .decay = 0.7f, .noiseLevel = 1.f,
     .noiseMode = F::Bandpass, .noiseCutoff = 1800.f, .noiseCutoffEnd = 200.f, .noiseQ = 0.9f,
     .crackleRate = 3000.f, .lowpass = 2500.f},
    {.name = "rotacion", .duration = 0.85f, .gain = 0.55f, .wave = W::Saw, .freq = 70.f,
     .sweep = 2.2f, .sweepTime = 0.7f, .tremoloRate = 14.f, .tremoloDepth = 0.6f,
     .attack = 0.15f, .decay = 0.5f, .noiseLevel = 0.25f, .noiseMode = F::Bandpass,
     .noiseCutoff = 800.f, .lowpass = 1400.f},

    // The planet.
    {.name = "eh", .duration = 0.45f, .gain = 0.75f, .freq = 110.f, .sweep = 0.4f,
     .sweepTime = 0.2f, .drive = 1.5f, .decay = 0.12f, .noiseLevel = 0.8f, .noiseCutoff = 1400.f,
     .noiseCutoffEnd = 300.f, .noiseDecay = 0.08f},
    {.name = "ed", .duration = 2.8f, .gain = 0.95f, .toneLevel = 0.9f, .freq = 50.f, .sweep = 0.5f,
     .sweepTime = 2.f, .decay = 0.9f, .noiseLevel = 1.f, .noiseCutoff = 1500.f,
     .noiseCutoffEnd = 70.f, .crackleRate = 1500.f},
    {.name = "wrench", .duration = 0.55f, .gain = 0.55f, .wave = W::Triangle, .toneLevel = 0.4f,
     .freq = 520.f, .sweep = 1.5f, .sweepTime = 0.5f, .tremoloRate = 22.f, .tremoloDepth = 1.f,
     .tremoloSharpness = 8, .decay = 0.35f, .noiseLevel = 0.9f, .noiseMode = F::Bandpass,
     .noiseCutoff = 3500.f, .noiseQ = 3.f},

    // Weapons and shields.
    {.name = "SL", .duration = 0.5f, .gain = 0.65f, .wave = W::Saw, .freq = 1800.f,
     .sweep = 0.12f, .sweepTime = 0.35f, .fmRatio = 0.5f, .fmIndex = 0.8f, .decay = 0.2f,
     .noiseLevel = 0.3f, .noiseMode = F::Highpass, .noiseCutoff = 2500.f, .noiseDecay = 0.1f,
     .lowpass = 8000.f},
    {.name = "sa", .duration = 0.55f, .gain = 0.5f, .freq = 300.f, .sweep = 3.f,
     .sweepTime = 0.45f, .partialRatio = 2.f, .partialLevel = 0.4f, .tremoloRate = 18.f,
     .tremoloDepth = 0.35f, .attack = 0.05f, .decay = 0.35f},
    {.name = "sd", .duration = 0.6f, .gain = 0.5f, .wave = W::Triangle, .freq = 900.f,
     .sweep = 0.3f, .sweepTime = 0.5f, .partialRatio = 1.5f, .partialLevel = 0.3f,
     .tremoloRate = 10.f, .tremoloDepth = 0.5f, .attack = 0.01f, .decay = 0.3f},
    {.name = "sh", .duration = 0.28f, .gain = 0.6f, .wave = W::Square, .freq = 520.f,
     .sweep = 0.6f, .sweepTime = 0.2f, .tremoloRate = 60.f, .tremoloDepth = 0.7f, .decay = 0.08f,
     .noiseLevel = 0.6f, .noiseMode = F::Bandpass, .noiseCutoff = 2800.f, .noiseQ = 2.f,
     .noiseDecay = 0.05f, .lowpass = 6000.f},

    // Carried by templates rather than played by name.
    {.name = "laserShot", .duration = 0.2f, .gain = 0.45f, .wave = W::Square, .freq = 1400.f,
     .sweep = 0.35f, .sweepTime = 0.15f, .decay = 0.07f, .lowpass = 6000.f},
    {.name = "bossLaser", .duration = 1.4f, .gain = 0.65f, .wave = W::Saw, .freq = 120.f,
     .sweep = 8.f, .sweepTime = 0.8f, .fmRatio = 1.5f, .fmIndex = 0.5f, .attack = 0.6f,
     .decay = 0.5f, .noiseLevel = 0.3f, .noiseMode = F::Highpass, .noiseCutoff = 2000.f,
     .lowpass = 5000.f},
    {.name = "blackHole", .duration = 2.6f, .gain = 0.7f, .freq = 55.f, .partialRatio = 1.01f,
     .partialLevel = 1.f, .vibratoRate = 0.8f, .vibratoDepth = 0.1f, .attack = 0.4f,
     .decay = 1.5f, .noiseLevel = 0.5f, .noiseCutoff = 400.f, .noiseDecay = 1.2f},
    {.name = "empHit", .duration = 0.6f, .gain = 0.7f, .wave = W::Square, .toneLevel = 0.5f,
     .freq = 60.f, .tremoloRate = 50.f, .tremoloDepth = 1.f, .decay = 0.25f, .noiseLevel = 1.f,
     .noiseMode = F::Highpass, .noiseCutoff = 1500.f, .crackleRate = 2500.f},
    {.name = "launch", .duration = 0.6f, .gain = 0.6f, .wave = W::Saw, .toneLevel = 0.2f,
     .freq = 200.f, .sweep = 1.8f, .sweepTime = 0.5f, .attack = 0.05f, .decay = 0.25f,
     .noiseLevel = 1.f, .noiseMode = F::Bandpass, .noiseCutoff = 500.f, .noiseCutoffEnd = 3000.f,
     .noiseQ = 1.5f},
    {.name = "gatlingSpin", .duration = 1.1f, .gain = 0.55f, .wave = W::Saw, .freq = 40.f,
     .sweep = 5.f, .sweepTime = 0.9f, .tremoloRate = 12.f, .tremoloDepth = 0.8f,
     .tremoloSharpness = 4, .attack = 0.3f, .decay = 0.6f, .noiseLevel = 0.2f,
     .noiseMode = F::Bandpass, .noiseCutoff = 1200.f, .lowpass = 2000.f},
    {.name = "blast", .duration = 0.45f, .gain = 0.75f, .toneLevel = 0.4f, .freq = 130.f,
     .sweep = 0.5f, .decay = 0.12f, .noiseLevel = 1.f, .noiseCutoff = 4000.f,
     .noiseCutoffEnd = 400.f, .crackleRate = 5000.f},
};

const EffectRecipe* findRecipe(const std::string& name) {
    for (const EffectRecipe& r : kRecipes)
        if (name == r.name) return &r;
    return nullptr;
}

} // namespace

std::shared_ptr<const AudioClip> SoundSynth::render(const EffectRecipe& r) {
    constexpr float sr = float(AudioClip::kSampleRate);
    const int n = std::max(1, int(std::lround(r.duration * sr)));
    std::vector<float> out(std::size_t(n), 0.f);

    const int notes = std::max(1, r.notes);
    const int noteSamples = notes > 1 ? std::max(1, int(r.noteLength * sr)) : n;
    const float attack = std::max(r.attack, 1.f / sr);
    const float decayStep = std::exp(-1.f / (std::max(r.decay, 1e-4f) * sr));
    const float noiseDecay = r.noiseDecay > 0.f ? r.noiseDecay : r.decay;
    const float noiseDecayStep = std::exp(-1.f / (std::max(noiseDecay, 1e-4f) * sr));
    // Slow swells fade their noise in too; taps keep a sharp click.
    const float noiseAttack = r.attack > 0.02f ? r.attack : 0.0005f;
    const float sweepStep = std::pow(std::max(r.sweep, 1e-3f), 1.f / (std::max(r.sweepTime, 1e-3f) * sr));
    const int sweepSamples = int(r.sweepTime * sr);
    const float driveNorm = r.drive > 0.f ? 1.f / std::tanh(r.drive) : 1.f;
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
            if (noiseSweeps && i % 32 == 0)
                noiseFilter.setCutoff(r.noiseCutoff *
                                      std::pow(r.noiseCutoffEnd / r.noiseCutoff, t / r.duration));
            float raw;
            if (holdSamples > 0.f) {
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

    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0.f) {
        const float k = r.gain / peak;
        for (float& v : out) v *= k;
    }
    return std::make_shared<const AudioClip>(r.name, std::move(out));
}

std::shared_ptr<const AudioClip> SoundSynth::effect(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const EffectRecipe* recipe = findRecipe(name);
    if (!recipe) return nullptr;
    auto clip = render(*recipe);
    cache_.emplace(name, clip);
    return clip;
}

std::vector<std::string> SoundSynth::effectNames() const {
    std::vector<std::string> names;
    for (const EffectRecipe& r : kRecipes) names.emplace_back(r.name);
    return names;
}

void SoundSynth::synthesiseAll() {
    for (const EffectRecipe& r : kRecipes) effect(r.name);
}

} // namespace kv
