/*
 * Holds the effect recipes as one constant table, which GameSounds::install hands to the runtime's
 * effect bank. Each row is found by its name, so a name changed here must also change wherever
 * that effect is asked for. Rows set just the fields they need and the rest keep the defaults of
 * kv::EffectRecipe, so changing a default there alters the rows that leave it out. Designated
 * initializers must follow the order in which the struct declares its fields; a field written out
 * of order does not compile.
 */
#include "audio/EffectRecipes.h"

namespace {

using W = kv::Waveform;
using F = kv::FilterMode;

// Taps are short clicks and thuds pitched by material (rock low, metal bright
// and inharmonic, crystal high and glassy); explosions are noise with a falling
// filter and a quick decay; interface sounds are two-note blips.
const kv::EffectRecipe kRecipes[] = {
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

}  // namespace

std::span<const kv::EffectRecipe> EffectRecipes::all() { return kRecipes; }
