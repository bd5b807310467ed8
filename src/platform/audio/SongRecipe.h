#pragma once
#include "platform/audio/Oscillator.h"

#include <array>

namespace kv {

// The knobs one music loop is made from: a chord per bar held by a pad, an
// arpeggio over the chord, a bass line and a drum grid, all in one key.
//
// With sectionBars set, the loop is a whole song in sections instead of
// `bars` bars: an intro of 4 bars (pad and arpeggio alone), A (the chords),
// B (the chords turned half way round, the arpeggio walked backwards), A
// again varied (the arpeggio an octave up over sixteenth hats) and B again
// varied (the bass on every step), each sectionBars long, and a snare fill
// closing every section.
struct SongRecipe {
    const char* name = "";
    float bpm = 100.f;
    int bars = 4;                        // of four beats
    int sectionBars = 0;                 // 0: a plain loop of `bars`
    int root = 57;                       // MIDI note of the key's tonic
    std::array<int, 7> scale{0, 2, 3, 5, 7, 8, 10};
    std::array<int, 4> chords{0, 5, 2, 6}; // scale degree of each bar's triad, repeated

    Waveform padWave = Waveform::Triangle;
    float padLevel = 0.5f;
    float padCutoff = 1200.f; // Hz
    float padAttack = 0.6f;   // s

    Waveform arpWave = Waveform::Sine;
    float arpLevel = 0.3f;
    int arpStepsPerBeat = 2;      // 0 = no arpeggio
    const char* arpPattern = "0123"; // chord tones 0..2, 3 = the tonic an octave up
    int arpOctave = 1;
    float arpAttack = 0.003f;     // s; calm songs swell into their notes
    float arpDecay = 0.15f;       // s

    Waveform bassWave = Waveform::Saw;
    float bassLevel = 0.f;        // 0 = no bass
    int bassStepsPerBeat = 2;

    // One character per sixteenth of a bar: 'x' hit, anything else rest.
    const char* kick = "";
    const char* snare = "";
    const char* hat = "";
    float drumLevel = 0.5f;

    float echo = 0.35f; // feedback of the echo on pad and arpeggio
    // The loop is scaled to this integrated loudness, played at full volume on
    // both sides; `gain` caps its peak. Menu songs are heard alone, a level's
    // songs sit under the effects.
    float loudness = -18.f; // LUFS
    float gain = 0.9f;      // the highest peak
};

} // namespace kv
