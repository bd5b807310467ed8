#pragma once
#include "platform/audio/Oscillator.h"
#include "platform/audio/StateVariableFilter.h"

namespace kv {

// The knobs one synthesised effect is made from. A tone part (one note, or
// several alternating between two pitches) and a filtered noise part are summed,
// shaped and normalised to `gain`.
struct EffectRecipe {
    const char* name = "";
    float duration = 0.2f; // s
    float gain = 0.6f;     // peak after normalising
    // When effects crowd, those of a lower priority give way to a higher one:
    // 1 rapid taps and shots, 2 hits and kills, 3 what must be heard (the
    // interface, warnings, the big blows).
    int priority = 2;

    // Tone.
    Waveform wave = Waveform::Sine;
    float toneLevel = 1.f;
    float freq = 440.f;       // Hz
    float secondFreq = 0.f;   // pitch of every second note; 0 = same as freq
    int notes = 1;            // notes one after another
    float noteLength = 0.f;   // s per note when notes > 1
    float sweep = 1.f;        // frequency ratio reached after sweepTime, in every note
    float sweepTime = 0.1f;   // s
    float fmRatio = 0.f;      // modulator frequency / note frequency; 0 = no FM
    float fmIndex = 0.f;      // modulation index, scaled by the envelope
    float partialRatio = 0.f; // an added sine at this multiple of the note; 0 = none
    float partialLevel = 0.f;
    float vibratoRate = 0.f;  // Hz
    float vibratoDepth = 0.f; // fraction of the frequency
    float tremoloRate = 0.f;  // Hz
    float tremoloDepth = 0.f; // 0..1
    int tremoloSharpness = 1; // higher turns the tremolo into separate clicks
    float drive = 0.f;        // saturation for a buzzy edge; 0 = clean
    float attack = 0.002f;    // s, linear
    float decay = 0.1f;       // s, exponential time constant of each note

    // Noise.
    float noiseLevel = 0.f;
    FilterMode noiseMode = FilterMode::Lowpass;
    float noiseCutoff = 2000.f;  // Hz at the start
    float noiseCutoffEnd = 0.f;  // Hz at the end; 0 = fixed
    float noiseQ = 0.707f;
    float noiseDecay = 0.f;      // s; 0 = same as decay
    float crackleRate = 0.f;     // Hz of sample-and-hold for a grainy burst; 0 = smooth

    float lowpass = 0.f; // Hz, on the sum; 0 = none
};

} // namespace kv
