#pragma once
// Small building blocks of effect templates: one-shot particle bursts, child
// objects and carried sounds, shared by every template file.
#include <memory>
#include "platform/core/Math.h"
#include <vector>
#include "platform/render/ParticleSettings.h"
#include "platform/render/Shape.h"

namespace kv {
class AudioClip;
class Object;
class ParticleSystem;
}  // namespace kv

namespace EffectKit {

// Shapes added to a list as to a ShapeRenderer: a look drawn once for the
// game's objects and again for a picture (a boss's emblem on its loading panel).
struct ShapeList {
    std::vector<kv::Shape>& shapes;
    kv::Shape& add(kv::Shape s) {
        shapes.push_back(std::move(s));
        return shapes.back();
    }
};

// A burst of `count` particles at once that fade out after `fadeFrom` of their life.
kv::ParticleSettings burst(int count, float lifeLo, float lifeHi, float speedLo, float speedHi, float fadeFrom = 0.3f);
// The same with a size (the smallest is 60 % of it), a colour and some drag.
kv::ParticleSettings burst(int count, float lifeLo, float lifeHi, float speedLo, float speedHi, float size,
                           kv::Color colour, float drag, float fadeFrom = 0.3f);
// Solid squares that tumble away, slow down and fade: pixels of rock, plates of metal, shards of crystal.
kv::ParticleSettings tumbling(int count, float lifeHi, float speedHi, float sizeLo, float sizeHi, float drag, kv::Color colour);
// A flame streaming out of an engine's back (down its local y), cooling as it fades.
kv::ParticleSettings exhaust(float rate, float spreadDeg, float speedLo, float speedHi, float sizeLo, float sizeHi);
kv::ParticleSystem& particles(kv::Object& o, kv::ParticleSettings s);
kv::Object& child(kv::Object& parent, const char* name, kv::Vec3 at = {});
// The ring of a big explosion ("Shockwave"), growing to `scale` and fading out over `seconds`;
// a fiery one unless its colours are given.
kv::Object& shockwave(kv::Object& root, float scale, double seconds);
kv::Object& shockwave(kv::Object& root, float scale, double seconds, kv::Color ring, kv::Color glow);
// A machine boss bursting: plates of its hull tumbling off, fire across its
// span, sparks of its trim and of one colour of its own, and a shockwave.
struct HullBlast {
    kv::Color hull, trim, accent;
    const char* accentName;  // the child that throws the accent's sparks
    int plates = 30;
    int fire = 26;
    float fireRadius = 2.2f;
    int sparks = 30;
    int accents = 20;
    float shockScale = 4.2f;
    double shockSeconds = 1.3;
};
void hullBlast(kv::Object& root, const HullBlast& b);
// A machine boss's wreck: `count` lumpy chunks in a row along x that fly apart,
// spin and fade as they fall, drawn the same for every run of the template.
struct FlyingChunks {
    unsigned seed;
    int count;
    float firstX, stepX;
    float yJitter;  // how far off the row a chunk may start
    float sizeLo, sizeHi, bumpiness;
    kv::Color hull, hullDark, trim;
    double seconds;
};
void flyingChunks(kv::Object& root, const FlyingChunks& c);
// A sound carried by a template, started as an effect as soon as it exists.
void carriedSound(kv::Object& root, std::shared_ptr<const kv::AudioClip> clip, bool loop = false);

}  // namespace EffectKit
