#include "scenes/CombatTemplates.h"
#include "audio/FXPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "enemies/AsteroideAmarilloS.h"
#include "enemies/AsteroideNaranjaS.h"
#include "enemies/AsteroideRojoS.h"
#include "enemies/AsteroideVerdeS.h"
#include "level/EPlanetScript.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CombatArt.h"
#include "scenes/EffectKit.h"
#include "scenes/kit/Art.h"
#include "state/ProcessState.h"

namespace {

using kv::Color;
using kv::ParticleSettings;
using EffectKit::burst;
using EffectKit::child;
using EffectKit::particles;
using EffectKit::tumbling;

// What the kinds look like and how they fly; health and taps are the kinds' own.
struct RockLook {
    Color colour;
    float radius;         // world units
    float speed;          // world units per second
    float spinLo, spinHi; // degrees per second, either way round
};
const RockLook kRockLooks[] = {
    {Palette::Attacker::green, 0.40f, 1.45f, 40, 110},
    {Palette::Attacker::yellow, 0.46f, 1.30f, 30, 90},
    {Palette::Attacker::orange, 0.52f, 1.15f, 25, 70},
    {Palette::Attacker::red, 0.58f, 1.00f, 15, 55},
};
constexpr float kColliderShare = 0.92f;  // of the drawn radius

const RockLook& lookOf(AsteroidColour c) { return kRockLooks[static_cast<int>(c)]; }

Asteroid& addKind(kv::Object& root, AsteroidColour c) {
    switch (c) {
    case AsteroidColour::Verde: return root.add<AsteroideVerdeS>();
    case AsteroidColour::Amarillo: return root.add<AsteroideAmarilloS>();
    case AsteroidColour::Naranja: return root.add<AsteroideNaranjaS>();
    case AsteroidColour::Rojo: break;
    }
    return root.add<AsteroideRojoS>();
}

// Every rock gets its own outline, the same ones in every run.
std::uint32_t g_rocksBuilt = 0;
[[maybe_unused]] const bool kResetRegistered = ProcessState::add([] { g_rocksBuilt = 0; });

std::uint32_t nextRockSeed() { return 0x9E3779B9u * ++g_rocksBuilt; }

void buildAsteroid(kv::Object& root, AsteroidColour c) {
    const RockLook& look = lookOf(c);
    root.tag = tag::Enemy;
    std::uint32_t seed = nextRockSeed();
    kit::Dice dice(seed);
    Asteroid& rock = addKind(root, c);
    rock.speed = look.speed;
    float spin = kit::between(dice, look.spinLo, look.spinHi);
    rock.rotationSpeed = (seed & 1u) ? spin : -spin;
    rock.remains = CombatTemplates::remainsOf(c);
    rock.explosionSound = templates::ExplosionSound;
    rock.explosionParticles = templates::AsteroidExplosion;
    rock.pumParticles = templates::MoonBurst;
    rock.tapSpark = templates::TapSpark;
    if (kv::Object* planet = root.runtime().findWithTag(tag::Planet)) rock.wayPoint = planet->ref();
    kv::ColliderDef hull;
    hull.name = rock.kind().className;
    hull.radius = look.radius * kColliderShare;
    root.addCollider(hull);
    CombatArt::rock(root.add<kv::ShapeRenderer>(), look.colour, look.radius, seed);
}

// Sparks of the kind's colour and square pixels of rock that drift apart and fade.
void buildRemains(kv::Object& root, AsteroidColour c) {
    Color colour = lookOf(c).colour;
    auto pixels = tumbling(22, 2.6f, 2.2f, 0.06f, 0.13f, 1.4f, kit::lighter(colour, 0.1f));
    pixels.emitRadius = lookOf(c).radius * 0.6f;
    pixels.colorOverLife = {{0, Palette::white}, {0.6f, Palette::Blast::pixelsMid}, {1, Palette::Blast::pixelsEnd}};
    particles(root, pixels);
    auto sparks = burst(18, 0.4f, 0.8f, 2.f, 4.5f);
    sparks.look = ParticleSettings::Look::Spark;
    sparks.sizeMin = 0.05f;
    sparks.sizeMax = 0.08f;
    sparks.drag = 2.5f;
    sparks.startColor = kit::lighter(colour, 0.35f);
    particles(child(root, "Sparks"), sparks);
}

void buildTapSpark(kv::Object& root) {
    auto s = burst(8, 0.12f, 0.25f, 1.5f, 3.f);
    s.look = ParticleSettings::Look::Spark;
    s.sizeMin = 0.035f;
    s.sizeMax = 0.055f;
    s.startColor = Palette::Blast::tapSpark;
    particles(root, s);
}

// Fire, then smoke: a weapon kill, or the moon's (greyer, smaller).
void buildBlast(kv::Object& root, Color fire, float scale) {
    auto flames = burst(26, 0.4f, 0.8f, 1.6f * scale, 4.f * scale);
    flames.look = ParticleSettings::Look::Spark;
    flames.sizeMin = 0.06f;
    flames.sizeMax = 0.1f;
    flames.drag = 2.f;
    flames.startColor = fire;
    particles(root, flames);
    auto smoke = burst(12, 0.5f, 0.8f, 0.2f, 1.f * scale);
    smoke.sizeMin = 0.3f * scale;
    smoke.sizeMax = 0.55f * scale;
    smoke.sizeOverLife = {{0, 0.5f}, {0.4f, 1.f}, {1, 1.5f}};
    smoke.startColor = fire.withAlpha(0.6f);
    particles(child(root, "Smoke"), smoke);
}

void buildExplosionSound(kv::Object& root) {
    auto& channel = root.add<PlaybackChannel>();
    channel.setClip(kv::Runtime::effects().effect("blast"));
    root.add<FXPrefabScript>();
}

void buildPlanetExplosion(kv::Object& root) {
    constexpr float kSeconds = 4.f;
    auto debris = burst(30, 0.7f, 1.6f, 2.f, 6.5f);
    debris.look = ParticleSettings::Look::Spark;
    debris.sizeMin = 0.08f;
    debris.sizeMax = 0.14f;
    debris.drag = 1.2f;
    debris.startColor = Palette::Blast::debris;
    particles(root, debris);
    auto fire = burst(24, 0.6f, 1.4f, 0.5f, 2.5f);
    fire.sizeMin = 0.7f;
    fire.sizeMax = 1.4f;
    fire.emitRadius = 0.8f;
    fire.sizeOverLife = {{0, 0.6f}, {0.3f, 1.f}, {1, 1.8f}};
    fire.startColor = Palette::Blast::flames.withAlpha(0.8f);
    particles(child(root, "Fire"), fire);
    auto chunks = tumbling(24, 3.2f, 3.f, 0.1f, 0.22f, 0.6f, Palette::Earth::land);
    chunks.emitRadius = 1.f;
    particles(child(root, "Chunks"), chunks);
    EffectKit::shockwave(root, 4.f, 1.4);
    root.destroy(kSeconds);
}

void buildRepairSparkle(kv::Object& root) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1.2f;
    s.rate = 70;
    s.bursts = {{0, 20}};
    s.emitRadius = 1.35f;
    s.directionDeg = 90;
    s.spreadDeg = 60;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.3f;
    s.speedMin = 0.3f;
    s.speedMax = 1.1f;
    s.sizeMin = 0.08f;
    s.sizeMax = 0.16f;
    s.startColor = Palette::success;
    s.colorOverLife = {{0, Palette::white.withAlpha(0)}, {0.2f, Palette::white}, {1, Palette::white.withAlpha(0)}};
    particles(root, s);
}

}  // namespace

Color CombatTemplates::colourOf(AsteroidColour c) { return lookOf(c).colour; }

std::string CombatTemplates::remainsOf(AsteroidColour c) { return templates::AsteroidRemains[static_cast<int>(c)]; }

void CombatTemplates::registerAll(kv::Runtime& rt) {
    for (const AsteroidKind& kind : kAsteroidKinds) {
        AsteroidColour c = kind.colour;
        rt.registerTemplate(kind.className, [c](kv::Object& root) { buildAsteroid(root, c); });
        rt.registerTemplate(remainsOf(c), [c](kv::Object& root) { buildRemains(root, c); });
    }
    rt.registerTemplate(templates::TapSpark, buildTapSpark);
    rt.registerTemplate(templates::AsteroidExplosion, [](kv::Object& root) { buildBlast(root, Palette::Blast::fire, 1.f); });
    rt.registerTemplate(templates::MoonBurst, [](kv::Object& root) { buildBlast(root, Palette::Blast::moonDust, 0.8f); });
    rt.registerTemplate(templates::PlanetImpact, [](kv::Object& root) { buildBlast(root, Palette::Blast::impact, 0.7f); });
    rt.registerTemplate(templates::ExplosionSound, buildExplosionSound);
    rt.registerTemplate(templates::PlanetExplosion, buildPlanetExplosion);
    rt.registerTemplate(templates::RepairSparkle, buildRepairSparkle);
}
