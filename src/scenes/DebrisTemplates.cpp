#include "scenes/DebrisTemplates.h"
#include <cmath>
#include <cstdint>
#include <vector>
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "enemies/DiamondScript.h"
#include "enemies/BigDebris.h"
#include "enemies/SmallDebris.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CombatLook.h"
#include "scenes/EffectKit.h"
#include "scenes/HitMeter.h"
#include "scenes/kit/Art.h"
#include "state/GameState.h"

namespace {

using kv::Color;
using kv::ParticleSettings;
using kv::Shape;
using kv::Vec2;
using EffectKit::burst;
using EffectKit::child;
using EffectKit::particles;
using EffectKit::tumbling;
namespace Wreck = Palette::Wreck;
namespace Crystal = Palette::Crystal;

constexpr float kColliderShare = 0.9f;  // of the drawn radius

// How a body turns the pushes into motion: debris is light and soon slows
// down again; the diamond is heavy and keeps going after the boss drops it.
struct BodyLook {
    float mass;
    float drag;  // linear damping, per second
};
constexpr BodyLook kDebrisBody{1.f, 1.2f};
constexpr BodyLook kDiamondBody{2.f, 0.35f};

// What each size of wreckage looks like and how it flies.
struct WreckLook {
    float radius;
    float speed;
    float spinLo, spinHi;  // degrees per second, either way round
    int corners;
    int rivets;
    bool panelLines;
};
constexpr WreckLook kBig{DebrisTemplates::kBigRadius, DebrisTemplates::kBigSpeed, 15, 45, 8, 6, true};
constexpr WreckLook kSmall{DebrisTemplates::kSmallRadius, DebrisTemplates::kSmallSpeed, 35, 90, 6, 3, false};
constexpr float kDiamondSpinLo = 110, kDiamondSpinHi = 150;  // about its vertical axis

// Every piece gets its own outline, the same ones in every run: the game counts the pieces it built.
struct PiecesBuilt {
    std::uint32_t count = 0;
};

std::uint32_t nextPieceSeed(kv::Runtime& rt) { return 0x85EBCA6Bu * ++gameState(rt).part<PiecesBuilt>().count; }

float spinFrom(kit::Dice& dice, std::uint32_t seed, float lo, float hi) {
    float spin = kit::between(dice, lo, hi);
    return (seed & 1u) ? spin : -spin;
}

void addBody(kv::Object& root, const char* name, float radius, BodyLook body) {
    kv::ColliderDef hull;
    hull.name = name;
    hull.radius = radius * kColliderShare;
    root.addCollider(hull);
    root.body().setMass(body.mass);
    root.body().setLinearDamping(body.drag);
}

// Flight shared by debris and diamonds: straight at the planet.
void aimAtPlanet(kv::Object& root, Boss2Pullable& attacker, float speed, float spin) {
    attacker.speed = speed;
    attacker.rotationSpeed = spin;
    attacker.tapSpark = templates::TapSpark;
    attacker.explosionSound = templates::ExplosionSound;
    if (kv::Object* planet = root.runtime().findWithTag(tag::Planet)) attacker.wayPoint = planet->ref();
}

// ------------------------------------------------------------------ wreckage

// A torn plate: straight edges between corners at uneven angles and radii.
std::vector<Vec2> tornOutline(kit::Dice& dice, int corners, float radius) {
    std::vector<Vec2> out;
    float start = kit::between(dice, 0, 2 * kv::kPi);
    for (int i = 0; i < corners; ++i) {
        float a = start + 2 * kv::kPi * (static_cast<float>(i) + kit::between(dice, -0.3f, 0.3f)) / static_cast<float>(corners);
        float r = radius * (i % 2 ? kit::between(dice, 0.62f, 0.85f) : kit::between(dice, 0.88f, 1.f));
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> scaled(const std::vector<Vec2>& pts, float k, Vec2 shift) {
    std::vector<Vec2> out;
    for (Vec2 p : pts) out.push_back(p * k + shift);
    return out;
}

Vec2 partway(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

void drawWreck(kv::ShapeRenderer& art, const WreckLook& look, std::uint32_t seed) {
    kit::Dice dice(seed);
    const float r = look.radius;
    std::vector<Vec2> outline = tornOutline(dice, look.corners, r);
    // The dark hull with its lit rim, glowing faintly hot.
    art.add(Shape::polygon(outline, Wreck::hull)).withRim(Wreck::rim, 0.035f).withGlow(Wreck::glow.withAlpha(0.28f), 0.14f);
    // The outer plate, offset towards the light at the top left.
    std::vector<Vec2> plate = scaled(outline, 0.68f, {-r * 0.06f, r * 0.06f});
    art.add(Shape::polygon(plate, Wreck::plate)).withRim(Wreck::plateLit, 0.02f);
    // Rust eating in from one corner.
    const std::size_t n = outline.size();
    std::size_t at = static_cast<std::size_t>(kit::between(dice, 0, static_cast<float>(n) - 0.01f));
    Vec2 c = outline[at] * 0.55f;
    art.add(Shape::polygon(scaled(kit::lumpy(dice, 7, r * 0.26f, 0.55f), 1, c), Wreck::rust.withAlpha(0.8f)))
        .withRim(Wreck::rustDark, 0.015f);
    if (look.panelLines) {
        // Seams across the plate, from edge to edge.
        for (std::size_t k : {std::size_t{1}, n / 2 + 1}) {
            Vec2 a = partway(plate[k % n], plate[(k + 1) % n], 0.5f);
            Vec2 b = partway(plate[(k + n / 2) % n], plate[(k + n / 2 + 1) % n], 0.5f);
            art.add(Shape::line({a, b}, 0.022f, Wreck::panelLine));
        }
    }
    // Rivets along the plate's edge.
    for (int i = 0; i < look.rivets; ++i) {
        std::size_t k = static_cast<std::size_t>(i) * n / static_cast<std::size_t>(look.rivets);
        Vec2 p = partway(plate[k], plate[(k + 1) % n], 0.5f) * 0.86f;
        art.add(Shape::circle(r * 0.045f, Wreck::rivet, p)).withRim(Wreck::panelLine, 0.01f);
    }
    // The light on the top left, and a hot torn edge on the far side.
    art.add(Shape::radialGradient(r * 0.75f, Wreck::plateLit.withAlpha(0.32f), Wreck::plateLit.withAlpha(0), {-r * 0.3f, r * 0.35f}));
    std::size_t torn = (at + n / 2) % n;
    art.add(Shape::line({outline[torn], outline[(torn + 1) % n]}, 0.03f, Wreck::glow.withAlpha(0.75f))).asLight();
}

template <class Kind>
Kind& buildWreck(kv::Object& root, const WreckLook& look, const char* name) {
    root.tag = tag::Debris;
    std::uint32_t seed = nextPieceSeed(root.runtime());
    kit::Dice dice(seed);
    Kind& piece = root.add<Kind>();
    aimAtPlanet(root, piece, look.speed, spinFrom(dice, seed, look.spinLo, look.spinHi));
    piece.explosionParticles = templates::DebrisExplosion;
    addBody(root, name, look.radius, kDebrisBody);
    auto& art = root.add<kv::ShapeRenderer>();
    drawWreck(art, look, seed);
    art.color = CombatWorld::tintHere(root.runtime());
    return piece;
}

void buildBig(kv::Object& root) {
    BigDebris& big = buildWreck<BigDebris>(root, kBig, templates::BigDebris);
    big.pieceUp = templates::SmallDebris;
    big.pieceDown = templates::SmallDebris;
    big.remains = templates::DebrisSplit;
}

void buildSmall(kv::Object& root) {
    buildWreck<SmallDebris>(root, kSmall, templates::SmallDebris).remains = templates::DebrisMetal;
}

// ------------------------------------------------------------------ the crystal

// One face of the gem: a flat table on top, a crown, the girdle and the
// pavilion down to a point; `lit` decides which side catches the light.
void drawGemFace(kv::ShapeRenderer& art, bool litLeft, float glowAlpha) {
    const float k = DebrisTemplates::kDiamondRadius / 0.58f;
    const Vec2 tl{-0.2f * k, 0.36f * k}, tr{0.2f * k, 0.36f * k};
    const Vec2 gl{-0.44f * k, 0.14f * k}, gr{0.44f * k, 0.14f * k};
    const Vec2 il{-0.12f * k, 0.14f * k}, ir{0.12f * k, 0.14f * k};
    const Vec2 tip{0, -0.58f * k};
    Color bright = litLeft ? Crystal::facetLit : Crystal::deep;
    Color dim = litLeft ? Crystal::deep : Crystal::facetLit;
    art.add(Shape::polygon({tl, tr, gr, tip, gl}, Crystal::facet))
        .withRim(Crystal::rim, 0.03f)
        .withGlow(Crystal::ice.withAlpha(glowAlpha), 0.2f);
    art.add(Shape::polygon({gl, tl, il}, bright));
    art.add(Shape::polygon({tl, tr, ir, il}, Crystal::ice));
    art.add(Shape::polygon({tr, gr, ir}, kit::lighter(dim, 0.2f)));
    art.add(Shape::polygon({gl, il, tip}, kit::lighter(bright, 0.1f).withAlpha(0.9f)));
    art.add(Shape::polygon({il, ir, tip}, Crystal::facet));
    art.add(Shape::polygon({ir, gr, tip}, dim.withAlpha(0.9f)));
    art.add(Shape::line({gl, gr}, 0.018f, Crystal::rim.withAlpha(0.8f)));
}

void buildDiamond(kv::Object& root) {
    const float r = DebrisTemplates::kDiamondRadius;
    root.tag = tag::Diamond;
    std::uint32_t seed = nextPieceSeed(root.runtime());
    kit::Dice dice(seed);
    DiamondScript& diamond = root.add<DiamondScript>();
    aimAtPlanet(root, diamond, DebrisTemplates::kDiamondSpeed, spinFrom(dice, seed, kDiamondSpinLo, kDiamondSpinHi));
    diamond.remains = templates::DiamondShards;
    diamond.explosionParticles = templates::DiamondExplosion;
    addBody(root, templates::Diamond, r * 0.8f, kDiamondBody);
    auto& art = root.add<kv::ShapeRenderer>();
    art.add(Shape::radialGradient(r * 1.5f, Crystal::ice.withAlpha(0.3f), Crystal::ice.withAlpha(0))).asLight();
    drawGemFace(art, true, 0.5f);
    art.add(Shape::radialGradient(r * 0.35f, Crystal::core.withAlpha(0.85f), Crystal::core.withAlpha(0), {0, r * 0.1f})).asLight();
    // A second face across the first, so the turning gem keeps its body edge-on.
    kv::Object& side = child(root, "Side");
    side.setLocalRotation(kv::Quat::axisAngle({0, 1, 0}, 90));
    drawGemFace(side.add<kv::ShapeRenderer>(), false, 0.3f);
    // A glint on the crown.
    kv::Object& glint = child(root, "Glint", {-r * 0.3f, r * 0.5f, 0});
    auto& star = glint.add<kv::ShapeRenderer>();
    star.add(Shape::line({{-0.11f, 0}, {0.11f, 0}}, 0.025f, Crystal::core)).asLight();
    star.add(Shape::line({{0, -0.11f}, {0, 0.11f}}, 0.025f, Crystal::core)).asLight();
    star.add(Shape::circle(0.035f, Crystal::core)).withGlow(Crystal::ice.withAlpha(0.7f), 0.06f).asLight();
    // The meter of its twenty taps, in front of both faces.
    auto& meter = child(root, "Meter", {0, 0, -0.01f}).add<HitMeter>();
    meter.segments = DiamondScript::kStartingHealth / DiamondScript::kTapDamage;
    meter.radius = r * 1.3f;
    meter.colour = Crystal::ice;
}

// ------------------------------------------------------------------ effects

constexpr float kBitsDrag = 1.5f;  // plates and shards slow down, per second

ParticleSettings sparks(int count, float speedHi, float size, Color colour) {
    auto s = burst(count, 0.35f, 0.75f, speedHi / 3, speedHi, size, colour, 2.2f);
    s.look = ParticleSettings::Look::Spark;
    return s;
}

// Plates of the hull, flakes of rust and hot sparks.
void buildMetal(kv::Object& root, float scale) {
    auto plates = tumbling(14, 2.4f, 2.2f * scale, 0.06f, 0.13f * scale, kBitsDrag, Wreck::plateLit);
    plates.emitRadius = DebrisTemplates::kSmallRadius * 0.6f * scale;
    particles(root, plates);
    particles(child(root, "Rust"), tumbling(6, 2.f, 1.8f * scale, 0.05f, 0.09f, kBitsDrag, Wreck::rust));
    particles(child(root, "Sparks"), sparks(16, 4.2f * scale, 0.07f, Wreck::glow));
}

// A beam kill: a hot flash, fire and chunks of metal, then smoke.
void buildWreckExplosion(kv::Object& root) {
    auto flash = burst(1, 0.25f, 0.25f, 0, 0, 1.6f, Wreck::glow.withAlpha(0.7f), 0);
    flash.sizeMin = flash.sizeMax;
    flash.sizeOverLife = {{0, 0.4f}, {1, 1.2f}};
    particles(root, flash);
    particles(child(root, "Fire"), sparks(26, 4.5f, 0.09f, Palette::Blast::fire));
    particles(child(root, "Chunks"), tumbling(12, 1.8f, 3.f, 0.08f, 0.16f, kBitsDrag, Wreck::plate));
    auto smoke = burst(10, 0.5f, 0.9f, 0.2f, 0.9f, 0.5f, Wreck::hull.withAlpha(0.7f), 1.f);
    smoke.additive = false;
    smoke.sizeOverLife = {{0, 0.5f}, {0.4f, 1.f}, {1, 1.5f}};
    particles(child(root, "Smoke"), smoke);
}

// The crystal bursting: shards of ice and white facets with glints among them.
void buildShards(kv::Object& root) {
    auto shards = tumbling(20, 2.6f, 3.f, 0.07f, 0.15f, kBitsDrag, Crystal::ice);
    shards.emitRadius = DebrisTemplates::kDiamondRadius * 0.5f;
    particles(root, shards);
    particles(child(root, "Facets"), tumbling(10, 2.2f, 2.4f, 0.05f, 0.11f, kBitsDrag, Crystal::facetLit));
    particles(child(root, "Glints"), sparks(16, 4.f, 0.06f, Crystal::core));
}

// A beam kill: a cold flash and the shards flying faster.
void buildCrystalExplosion(kv::Object& root) {
    auto flash = burst(1, 0.3f, 0.3f, 0, 0, 2.f, Crystal::ice.withAlpha(0.8f), 0);
    flash.sizeMin = flash.sizeMax;
    flash.sizeOverLife = {{0, 0.3f}, {1, 1.3f}};
    particles(root, flash);
    particles(child(root, "Shards"), tumbling(26, 1.8f, 4.5f, 0.07f, 0.15f, kBitsDrag, Crystal::ice));
    particles(child(root, "Glints"), sparks(22, 5.f, 0.07f, Crystal::core));
}

}  // namespace

void DebrisTemplates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::BigDebris, buildBig);
    rt.registerTemplate(templates::SmallDebris, buildSmall);
    rt.registerTemplate(templates::Diamond, buildDiamond);
    rt.registerTemplate(templates::DebrisMetal, [](kv::Object& root) { buildMetal(root, 1.f); });
    rt.registerTemplate(templates::DebrisSplit, [](kv::Object& root) { buildMetal(root, 1.4f); });
    rt.registerTemplate(templates::DebrisExplosion, buildWreckExplosion);
    rt.registerTemplate(templates::DiamondShards, buildShards);
    rt.registerTemplate(templates::DiamondExplosion, buildCrystalExplosion);
}
