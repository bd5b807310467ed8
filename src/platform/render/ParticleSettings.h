#pragma once
// How a particle system emits and how its particles live: the data a particle
// template sets. Sizes and speeds are world units (scaled by the object's scale).
#include <cstdint>
#include <vector>
#include "platform/core/Math.h"

namespace kv {

struct ParticleSettings {
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    struct ColorKey {
        float t = 0;     // 0 at birth, 1 at death
        Color color;
    };
    struct SizeKey {
        float t = 0;
        float factor = 1;
    };
    enum class Look { SoftDot, Dot, Spark, Square };

    // Emission.
    bool looping = true;
    float duration = 1.f;        // seconds of one cycle
    float rate = 0.f;            // particles per second while the cycle runs
    std::vector<Burst> bursts;
    bool playOnStart = true;
    bool prewarm = false;        // a looping system starts as if one whole cycle had run
    int maxParticles = 1000;
    float emitRadius = 0.f;      // born anywhere inside this circle around the object
    float directionDeg = 90.f;   // relative to the object's rotation; 90 is its up
    float spreadDeg = 360.f;     // width of the cone around the direction

    // Birth, each drawn uniformly between its two ends.
    float lifetimeMin = 1.f, lifetimeMax = 1.f;
    float speedMin = 1.f, speedMax = 1.f;
    float sizeMin = 0.1f, sizeMax = 0.1f;   // diameter
    float spinMin = 0.f, spinMax = 0.f;     // degrees per second (squares)
    Color startColor{1, 1, 1, 1};

    // Over the particle's life.
    std::vector<ColorKey> colorOverLife;  // multiplies the start colour; empty: unchanged
    std::vector<SizeKey> sizeOverLife;    // multiplies the size; empty: unchanged
    float gravity = 0.f;                  // world units per second squared, downwards
    float drag = 0.f;                     // fraction of speed lost per second

    // Look.
    Look look = Look::SoftDot;
    bool additive = true;
    float stretch = 0.06f;   // sparks: streak length per unit of speed
    bool worldSpace = true;  // particles stay where they were born when the object moves
    bool unscaledTime = false;
    std::uint32_t seed = 0;  // 0: the next of a process-wide sequence

    // A one-off burst of `count` particles at birth that fade out over their life.
    static ParticleSettings burst(int count) {
        ParticleSettings s;
        s.looping = false;
        s.duration = 0.1f;
        s.bursts = {{0, count}};
        s.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
        return s;
    }
    ParticleSettings& lifetime(float lo, float hi) { lifetimeMin = lo; lifetimeMax = hi; return *this; }
    ParticleSettings& speed(float lo, float hi) { speedMin = lo; speedMax = hi; return *this; }
    ParticleSettings& size(float lo, float hi) { sizeMin = lo; sizeMax = hi; return *this; }
    ParticleSettings& looking(Look l) { look = l; return *this; }
};

}  // namespace kv
