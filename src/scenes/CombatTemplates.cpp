/*
 * Registers the recipes that combat scenes spawn by name: the rocks for each skin and colour, what
 * they leave behind, and the blasts, sparks and sound around them. registerAll binds a skin slot
 * and a colour into each rock recipe, and the recipe fills the bare root object it is given when
 * it runs. A rock's size and flight come from one table and its colours and detail from another,
 * which the world's own look can override for the classic skin. Rocks hold their effects as
 * template names, so those must be registered before a rock asks for them.
 */
#include "scenes/CombatTemplates.h"
#include <cmath>
#include <iterator>
#include <vector>
#include "audio/FXPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "enemies/YellowAsteroid.h"
#include "enemies/OrangeAsteroid.h"
#include "enemies/RedAsteroid.h"
#include "enemies/GreenAsteroid.h"
#include "level/DefendedPlanet.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CombatArt.h"
#include "scenes/CombatLook.h"
#include "scenes/EffectKit.h"
#include "scenes/RedDwarfArt.h"
#include "scenes/kit/Art.h"
#include "state/Player.h"
#include "state/GameState.h"

namespace {

using kv::Color;
using kv::ParticleSettings;
using EffectKit::burst;
using EffectKit::child;
using EffectKit::particles;
using EffectKit::tumbling;

// How the kinds fly and how big they are; health and taps are the kinds' own.
struct RockLook {
    float radius;         // world units
    float speed;          // world units per second
    float spinLo, spinHi; // degrees per second, either way round
};
// The rows are indexed by the value of AsteroidColour, so they must keep the enum's order. Down
// the table the rocks get larger, slower and less quick to spin.
const RockLook kRockLooks[] = {
    {0.40f, 1.45f, 40, 110},
    {0.46f, 1.30f, 30, 90},
    {0.52f, 1.15f, 25, 70},
    {0.58f, 1.00f, 15, 55},
};
constexpr float kColliderShare = 0.92f;  // of the drawn radius

const RockLook& lookOf(AsteroidColour c) { return kRockLooks[static_cast<int>(c)]; }

// What a skin does to the rocks: the kinds' colours, from the mildest to the
// fiercest, and a surface detail drawn once per tap the kind takes, so the
// kinds stay apart within a skin by size, shade and detail.
enum class Detail { None, Cracks, Facets, Bubbles, Sparks, Glints, Craters, Dust };
struct SkinLook {
    // Points to an array it does not own, with one colour for each value of AsteroidColour, in
    // that order.
    const Color* kinds;
    // The colour of the surface detail; it plays no part when the detail is None.
    Color light;
    Detail detail;
};
const SkinLook kSkinLooks[] = {
    {Palette::Attacker::rockKinds, Palette::white, Detail::None},            // CLASSIC
    {Palette::Skin::emberKinds, Palette::Skin::emberGlow, Detail::Cracks},   // EMBER
    {Palette::Skin::frostKinds, Palette::Skin::frostGlow, Detail::Facets},   // FROST
    {Palette::Skin::toxicKinds, Palette::Skin::toxicGlow, Detail::Bubbles},  // TOXIC
    {Palette::Skin::voidKinds, Palette::Skin::voidGlow, Detail::Sparks},     // VOID
    {Palette::Skin::goldKinds, Palette::Skin::goldGlow, Detail::Glints},     // GOLD
};
// These checks compare lengths only. A row in the wrong place would still compile and give one
// skin's template names the colours of another.
static_assert(std::size(kSkinLooks) == std::size(templates::AsteroidBySkin));
static_assert(std::size(kSkinLooks) == Player::kEquippableSkins);

// A negative slot or one past the last falls back to 0, the classic skin. templateOf and remainsOf
// do the same, so names and colours agree for such a slot.
const SkinLook& skinOf(int slot) { return kSkinLooks[slot >= 0 && slot < CombatTemplates::kSkins ? slot : 0]; }

// The colour chooses the component's class, and the caller works with the base class. Red leaves
// the switch for the last return, which also catches a value outside the enum, so there is a rock
// on each path.
Asteroid& addKind(kv::Object& root, AsteroidColour c) {
    switch (c) {
    case AsteroidColour::Green: return root.add<GreenAsteroid>();
    case AsteroidColour::Yellow: return root.add<YellowAsteroid>();
    case AsteroidColour::Orange: return root.add<OrangeAsteroid>();
    case AsteroidColour::Red: break;
    }
    return root.add<RedAsteroid>();
}

// Every rock gets its own outline, the same ones in every run: the game counts the rocks it built.
struct RocksBuilt {
    std::uint32_t count = 0;
};

// The count goes up before it is used, so the first rock's factor is 1 and its seed is not 0. The
// product wraps at 32 bits, and since the multiplier is odd, no seed comes back until the count
// itself has wrapped.
std::uint32_t nextRockSeed(kv::Runtime& rt) { return 0x9E3779B9u * ++gameState(rt).part<RocksBuilt>().count; }

// The skin's detail, `count` times around the rock: lava cracks, ice facets,
// ooze bubbles, sparks in a dark core or gold glints.
void surfaceDetail(kv::ShapeRenderer& art, const SkinLook& skin, Color body, int count, float r, kit::Dice& dice) {
    using kv::Shape;
    using kv::Vec2;
    if (skin.detail == Detail::None) return;
    // The core is drawn once, before the loop, so the sparks lie on top of it: they sit at 0.3 r,
    // inside its radius of 0.5 r.
    if (skin.detail == Detail::Sparks)
        art.add(Shape::circle(r * 0.5f, kit::darker(body, 0.22f))).withGlow(skin.light.withAlpha(0.35f), r * 0.12f);
    // One random turn serves the whole ring, and the details are then spaced evenly from it: three
    // of them stand 120 degrees apart.
    const float turn = kit::between(dice, 0, 2 * kv::kPi);
    for (int i = 0; i < count; ++i) {
        const float a = turn + 2 * kv::kPi * static_cast<float>(i) / static_cast<float>(count);
        // The direction points outwards from the centre, and side is the same vector turned a
        // quarter anticlockwise, so each detail below can be laid out along and across its own
        // ray.
        const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        // A single detail sits near the middle, at 0.1 r; several are spread between 0.34 r and
        // 0.5 r. Cracks and sparks place themselves by dir and ignore this point, but its roll
        // still counts: skipping it would change the numbers the following cracks get.
        const Vec2 at = dir * (count == 1 ? 0.1f * r : kit::between(dice, 0.34f, 0.5f) * r);
        switch (skin.detail) {
        case Detail::Cracks: {
            // Both ends of the crack lie on the ray, at 0.12 r and 0.76 r. The middle point is
            // pushed aside by up to 0.14 r, which gives the crack its kink.
            const float bend = kit::between(dice, -0.14f, 0.14f) * r;
            art.add(Shape::line({dir * 0.12f * r, dir * 0.45f * r + side * bend, dir * 0.76f * r}, r * 0.07f, skin.light))
                .withGlow(skin.light.withAlpha(0.55f), r * 0.1f)
                .asLight();
            break;
        }
        case Detail::Facets: {
            // A kite that points outwards: with r = 0.5, s is 0.1, and the shape reaches 0.1
            // outwards, 0.06 inwards and 0.07 to each side.
            const float s = r * 0.2f;
            art.add(Shape::polygon({at + dir * s, at + side * s * 0.7f, at - dir * s * 0.6f, at - side * s * 0.7f},
                                   skin.light.withAlpha(0.75f)))
                .withRim(Palette::white, r * 0.025f);
            break;
        }
        case Detail::Bubbles:
            art.add(Shape::circle(r * kit::between(dice, 0.1f, 0.14f), skin.light.withAlpha(0.85f), at))
                .withGlow(skin.light.withAlpha(0.5f), r * 0.1f)
                .asLight();
            break;
        case Detail::Sparks:
            art.add(Shape::circle(r * 0.07f, skin.light, dir * 0.3f * r)).withGlow(skin.light.withAlpha(0.7f), r * 0.1f).asLight();
            break;
        case Detail::Glints: {
            std::vector<Vec2> star;
            // Eight corners 45 degrees apart take turns between 0.2 r and 0.06 r, which makes a
            // star with four points.
            for (int k = 0; k < 8; ++k) {
                const float b = kv::kPi / 4 * static_cast<float>(k);
                star.push_back(at + Vec2{std::cos(b), std::sin(b)} * (k % 2 ? 0.06f : 0.2f) * r);
            }
            art.add(Shape::polygon(std::move(star), skin.light)).withGlow(skin.light.withAlpha(0.6f), r * 0.08f).asLight();
            break;
        }
        case Detail::Craters:
            art.add(Shape::circle(r * kit::between(dice, 0.1f, 0.15f), skin.light.withAlpha(0.85f), at))
                .withRim(kit::darker(body, 0.6f), r * 0.03f);
            break;
        case Detail::Dust:
            // A thin streak across the ray, 0.44 r from side to side, with one end 0.05 r farther
            // out so that it lies at a slant.
            art.add(Shape::line({at - side * 0.22f * r, at + side * 0.22f * r + dir * 0.05f * r}, r * 0.05f, skin.light.withAlpha(0.7f)));
            break;
        case Detail::None: break;
        }
    }
}

// The classic look takes its world's tint and detail (the world table's
// WorldRocks); a skin the player chose keeps its own.
SkinLook worldSkin(const WorldRocks& w) {
    using D = WorldRocks::Detail;
    Detail d = Detail::None;
    switch (w.detail) {
    case D::None: break;
    case D::Craters: d = Detail::Craters; break;
    case D::Dust: d = Detail::Dust; break;
    case D::Frost: d = Detail::Facets; break;
    case D::Crystals: d = Detail::Glints; break;
    case D::Spores: d = Detail::Bubbles; break;
    }
    // The kinds keep their classic colours here; buildAsteroid mixes the world's tint into the
    // colour it draws with.
    return {Palette::Attacker::rockKinds, w.detailColour, d};
}

// Moves the colour channels by the given share and keeps the alpha of c. A share of 0.25 takes a
// channel of 0.8 towards 0.4 as far as 0.7.
Color mixed(Color c, Color towards, float share) {
    return {kv::lerp(c.r, towards.r, share), kv::lerp(c.g, towards.g, share), kv::lerp(c.b, towards.b, share), c.a};
}

void buildAsteroid(kv::Object& root, int slot, AsteroidColour c) {
    const RockLook& look = lookOf(c);
    SkinLook skin = skinOf(slot);
    Color colour = CombatTemplates::colourOf(slot, c);
    // The world is looked up for slot 0 alone; for another slot the pointer is null and the
    // condition fails before it reads the share. A share of 0 keeps the plain classic look,
    // without the world's detail.
    if (const WorldRocks* world = slot == 0 ? CombatWorld::rocksHere(root.runtime()) : nullptr; world && world->share > 0) {
        skin = worldSkin(*world);
        colour = mixed(colour, world->tint, world->share);
    }
    root.tag = tag::Enemy;
    std::uint32_t seed = nextRockSeed(root.runtime());
    // The spin is rolled first and the surface detail goes on with the same dice, so a roll added
    // in between would alter the details of each rock. The outline is given the seed itself and
    // does not depend on these rolls.
    kit::Dice dice(seed);
    Asteroid& rock = addKind(root, c);
    rock.speed = look.speed;
    float spin = kit::between(dice, look.spinLo, look.spinHi);
    // The seed's lowest bit follows the count of rocks, because the multiplier in nextRockSeed is
    // odd. Rocks built one after another therefore spin in opposite directions.
    rock.rotationSpeed = (seed & 1u) ? spin : -spin;
    rock.remains = CombatTemplates::remainsOf(slot, c);
    rock.explosionSound = templates::ExplosionSound;
    rock.explosionParticles = templates::AsteroidExplosion;
    rock.pumParticles = templates::MoonBurst;
    rock.tapSpark = templates::TapSpark;
    // Without a planet in the scene the waypoint is left as it was, and the rock is still built.
    if (kv::Object* planet = root.runtime().findWithTag(tag::Planet)) rock.wayPoint = planet->ref();
    kv::ColliderDef hull;
    hull.name = rock.kind().className;
    hull.radius = look.radius * kColliderShare;
    root.addCollider(hull);
    // The collider is smaller than the drawing, and the reach makes up the difference: a rock of
    // radius 0.40 has a hull of 0.368, so 0.032 is added and the finger's reach counts from the
    // drawn edge.
    root.tapReach = HitConvention::kFingerReach + look.radius - hull.radius;
    auto& art = root.add<kv::ShapeRenderer>();
    CombatArt::rock(art, colour, look.radius, seed);
    surfaceDetail(art, skin, colour, rock.kind().tapsToDestroy, look.radius, dice);
}

// Sparks of the kind's colour and square pixels of rock that drift apart and fade.
void buildRemains(kv::Object& root, int slot, AsteroidColour c) {
    Color colour = CombatTemplates::colourOf(slot, c);
    auto pixels = tumbling(22, 2.6f, 2.2f, 0.06f, 0.13f, 1.4f, kit::lighter(colour, 0.1f));
    // The pixels start inside the body of the rock that broke: for a radius of 0.40, within 0.24
    // of its centre.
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
    // The scale changes how far the blast spreads, not how many particles it has or how large the
    // flames are. At 0.7 the last two arguments here become 1.12 and 2.8, and the smoke's sizes
    // run from 0.21 to 0.385.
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
    // The smoke swells from half its size to one and a half times it, so at a scale of 1 the
    // largest puff ends at 0.825.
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
    // The removal is set for later because the root holds the debris and carries the fire and
    // chunks as children. Parts made to last longer need a larger kSeconds, or they would be cut
    // short.
    root.destroy(kSeconds);
}

void buildRepairSparkle(kv::Object& root) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1.2f;
    // A stream on top of the opening burst: 70 a second for 1.2 seconds is 84, and with the first
    // 20 about 104 sparkles in all.
    s.rate = 70;
    s.bursts = {{0, 20}};
    // Slightly more than the planet's radius of 1.25, so that sparkles also appear just outside
    // its edge.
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
    // The alpha is 0 at both ends, so a sparkle fades in over the first fifth of its life and out
    // over the rest instead of popping.
    s.colorOverLife = {{0, Palette::white.withAlpha(0)}, {0.2f, Palette::white}, {1, Palette::white.withAlpha(0)}};
    particles(root, s);
}

}  // namespace

// The slot may be out of range, since skinOf replaces it, but the colour is used as an index
// unchecked and must be a real AsteroidColour.
Color CombatTemplates::colourOf(int skinSlot, AsteroidColour c) { return skinOf(skinSlot).kinds[static_cast<int>(c)]; }

std::string CombatTemplates::templateOf(int skinSlot, AsteroidColour c) {
    return templates::AsteroidBySkin[skinSlot >= 0 && skinSlot < kSkins ? skinSlot : 0][static_cast<int>(c)];
}

std::string CombatTemplates::remainsOf(int skinSlot, AsteroidColour c) {
    return templates::AsteroidRemainsBySkin[skinSlot >= 0 && skinSlot < kSkins ? skinSlot : 0][static_cast<int>(c)];
}

void CombatTemplates::registerAll(kv::Runtime& rt) {
    for (int slot = 0; slot < kSkins; ++slot)
        for (const AsteroidKind& kind : kAsteroidKinds) {
            AsteroidColour c = kind.colour;
            // Slot and colour are captured by value because the recipe runs long after this loop
            // has ended. The name comes from templateOf, and the line below uses remainsOf, which
            // is also where a rock gets the name of its remains.
            rt.registerTemplate(templateOf(slot, c), [slot, c](kv::Object& root) { buildAsteroid(root, slot, c); });
            rt.registerTemplate(remainsOf(slot, c), [slot, c](kv::Object& root) { buildRemains(root, slot, c); });
        }
    rt.registerTemplate(templates::TapSpark, buildTapSpark);
    // The next three share one builder and differ only in colour and scale.
    rt.registerTemplate(templates::AsteroidExplosion, [](kv::Object& root) { buildBlast(root, Palette::Blast::fire, 1.f); });
    rt.registerTemplate(templates::MoonBurst, [](kv::Object& root) { buildBlast(root, Palette::Blast::moonDust, 0.8f); });
    rt.registerTemplate(templates::PlanetImpact, [](kv::Object& root) { buildBlast(root, Palette::Blast::impact, 0.7f); });
    rt.registerTemplate(templates::ExplosionSound, buildExplosionSound);
    rt.registerTemplate(templates::PlanetExplosion, buildPlanetExplosion);
    rt.registerTemplate(templates::RepairSparkle, buildRepairSparkle);
    // The ejections of the red dwarfs in the Kepler-186f and Gliese 581d skies.
    RedDwarfArt::registerTemplates(rt);
}
