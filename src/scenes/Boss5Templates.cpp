#include "scenes/Boss5Templates.h"
#include <cmath>
#include <string>
#include "bosses/Boss5.h"
#include "bosses/Boss5HitArea.h"
#include "bosses/BossHealthColour.h"
#include "bosses/GatlingBarrels.h"
#include "content/BossTable.h"
#include "content/Layers.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/BossScenes.h"
#include "scenes/EffectKit.h"
#include "scenes/kit/Art.h"

namespace {

using kv::ParticleSettings;
using kv::Quat;
using kv::Vec2;
using kv::Vec3;
using EffectKit::child;
using EffectKit::particles;
namespace P = Palette::Boss5;

// The gunship in its own frame (the boss's position is its origin): the hull
// hangs under it, so the boss bar at the top of the screen leaves it clear; its
// nose, at the bottom, points at the planet. The hull lies just behind the
// cannons, the gatlings' mounts behind the hull.
constexpr float kHullBehind = 0.15f;
constexpr float kLightY = -1.1f;
constexpr float kLightNearer = 0.05f;
constexpr float kHitAreaNearer = 0.5f;  // taps reach the hit area before the shots leaving the muzzles
constexpr Vec2 kHitHalf{3.0f, 0.85f};
constexpr float kHitCentreY = -1.35f;
constexpr Vec2 kPlanetCentre{0, 0};
// A cannon: a round housing on the wing, a barrel leaning in towards the planet.
constexpr float kHousingHalf = 0.3f;
constexpr float kBarrelLength = 0.7f;
// A gatling: its mount behind the hull and its barrels reaching below the wing.
// A gatling in place stands at the top of the screen: its art starts a good
// way under its origin, so the mount stays below the health bars.
constexpr float kMountHalfWidth = 0.3f, kMountTop = -1.0f, kMountBottom = -1.8f;
constexpr float kBarrelsTop = -1.75f, kBarrelsBottom = -3.1f;
constexpr float kGatlingHiddenY = 3.4f;  // above the top of the screen, from the boss's origin
constexpr Vec3 kShadowOffset{0.35f, -0.45f, 0.6f};

void carried(kv::Object& root, const char* clip) { EffectKit::carriedSound(root, kv::Runtime::effects().effect(clip)); }

// The turn that points a gun's down at the planet from `mountWorld`, about a pivot `below` under it.
float leanTowardsPlanet(Vec3 mountWorld, float below) {
    Vec2 pivot{mountWorld.x, mountWorld.y - below};
    Vec2 d = kPlanetCentre - pivot;
    return std::atan2(d.x, -d.y) * kv::kRadToDeg;
}

// ------------------------------------------------------------------ the gunship

std::vector<Vec2> mirrored(std::vector<Vec2> right) {
    std::vector<Vec2> all = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x != 0) all.push_back({-it->x, it->y});
    return all;
}

void drawHull(EffectKit::ShapeList art) {
    // The wings, swept back from the nose.
    art.add(kv::Shape::polygon(mirrored({{0, -2.3f}, {0.85f, -2.0f}, {1.9f, -1.75f}, {2.5f, -1.3f}, {3.0f, -1.15f},
                                         {3.05f, -0.8f}, {2.6f, -0.62f}, {1.2f, -0.66f}, {0.8f, -0.5f}, {0, -0.45f}}),
                               P::hull))
        .withRim(P::trim, 0.045f)
        .withGlow(P::trim.withAlpha(0.25f), 0.12f);
    // The keel: a darker spine from the nose to the engines.
    art.add(kv::Shape::polygon(mirrored({{0, -2.15f}, {0.55f, -1.85f}, {0.68f, -1.0f}, {0.5f, -0.55f}, {0, -0.5f}}), P::hullDark))
        .withRim(P::panelLine, 0.03f);
    for (float s : {-1.f, 1.f}) {
        // Panel lines along the wing and a strip of vents.
        art.add(kv::Shape::line({{s * 0.85f, -1.65f}, {s * 1.85f, -1.5f}, {s * 2.4f, -1.1f}, {s * 2.9f, -1.0f}}, 0.025f, P::panelLine));
        art.add(kv::Shape::line({{s * 0.9f, -0.9f}, {s * 2.6f, -0.82f}}, 0.025f, P::panelLine));
        for (int i = 0; i < 3; ++i) {
            const float x = s * (0.95f + 0.25f * static_cast<float>(i));
            art.add(kv::Shape::line({{x, -1.45f}, {x + s * 0.12f, -1.15f}}, 0.035f, P::trimDark));
        }
        // The wing tips' running lights.
        art.add(kv::Shape::circle(0.07f, P::trim, {s * 2.95f, -0.98f})).withGlow(P::trim.withAlpha(0.6f), 0.1f).asLight();
    }
    // The nose's sensor and the socket of the status light.
    art.add(kv::Shape::circle(0.09f, P::engine, {0, -2.0f})).withGlow(P::engine.withAlpha(0.6f), 0.1f).asLight();
    // A polygon's corners are where it is drawn: the socket is moved, corners and all, to the light.
    art.add(kit::placed(kv::Shape::regular(6, 0.32f, P::socket, 0), {0, kLightY}, 1)).withRim(P::trim, 0.035f);
}

void addHull(kv::Object& boss) { drawHull({child(boss, "Hull", {0, 0, kHullBehind}).add<kv::ShapeRenderer>().shapes}); }

// The engines set into the back of the hull: short flames that stream up, away
// from the planet, and end below the health bars at the top of the screen.
void addEngines(kv::Object& boss) {
    for (float s : {-1.f, 1.f}) {
        auto& engine = child(boss, "Engine", {s * 0.35f, -0.66f, kHullBehind - 0.05f});
        auto& art = engine.add<kv::ShapeRenderer>();
        art.add(kv::Shape::rect({0.34f, 0.26f}, P::hullDark, {}, 0.05f)).withRim(P::panelLine, 0.025f);
        art.add(kv::Shape::radialGradient(0.4f, P::engine.withAlpha(0.6f), P::engine.withAlpha(0), {0, 0.12f})).asLight();
        auto& flame = child(engine, "Flame", {0, 0.14f, 0.01f});
        flame.setLocalRotation(Quat::zRotation(180));  // an exhaust streams down its local y
        particles(flame, EffectKit::exhaust(40, 12, 0.4f, 0.8f, 0.08f, 0.16f));
    }
}

void addShadow(kv::Object& boss, Boss5& b) {
    auto& shadow = child(boss, Boss5Templates::kShadow, kShadowOffset);
    auto& art = shadow.add<kv::ShapeRenderer>();
    art.add(kv::Shape::polygon(mirrored({{0, -2.3f}, {1.9f, -1.75f}, {2.5f, -1.3f}, {3.0f, -1.15f}, {3.05f, -0.8f},
                                         {1.2f, -0.66f}, {0, -0.45f}}),
                               P::shadow.withAlpha(0.35f)))
        .withGlow(P::shadow.withAlpha(0.2f), 0.25f);
    b.shadowObject = shadow.ref();
}

// The light's socket is drawn on the hull; its own object is hidden until the attack.
void addLight(kv::Object& boss, Boss5& b) {
    auto& light = child(boss, Boss5Templates::kLight, {0, kLightY, -kLightNearer});
    auto& art = light.add<kv::ShapeRenderer>();
    art.add(kv::Shape::radialGradient(0.45f, Palette::white.withAlpha(0.5f), Palette::white.withAlpha(0))).asLight();
    art.add(kv::Shape::circle(0.16f, Palette::white)).withGlow(Palette::white.withAlpha(0.6f), 0.12f).asLight();
    art.add(kv::Shape::circle(0.06f, Palette::white, {-0.04f, 0.05f}));
    art.color = BossHealthColour::kGreen;
    light.add<kv::Animator>().addState("Glow", kv::Animator::Effect::Pulse).amount = 0.12f;
    b.bossLight = art.ref<kv::ShapeRenderer>();
    b.lightObject = light.ref();
}

// A cannon under a wing: a round housing, its barrel leaning in towards the planet.
void addCannon(kv::Object& cannon, kv::Object*& muzzle, float leanDeg) {
    auto& art = cannon.add<kv::ShapeRenderer>();
    art.add(kv::Shape::regular(8, kHousingHalf, P::hull, 22.5f)).withRim(P::trim, 0.035f);
    art.add(kv::Shape::circle(kHousingHalf * 0.55f, P::hullDark)).withRim(P::panelLine, 0.02f);
    art.add(kv::Shape::circle(0.06f, Palette::Boss4::laser)).withGlow(Palette::Boss4::laser.withAlpha(0.6f), 0.06f).asLight();
    auto& barrel = child(cannon, "Barrel", {0, 0, 0.01f});
    barrel.setLocalRotation(Quat::zRotation(leanDeg));
    auto& tube = barrel.add<kv::ShapeRenderer>();
    tube.add(kv::Shape::rect({0.2f, kBarrelLength}, P::hullDark, {0, -kBarrelLength / 2 - 0.1f}, 0.04f)).withRim(P::panelLine, 0.025f);
    tube.add(kv::Shape::rect({0.28f, 0.12f}, P::trimDark, {0, -kBarrelLength - 0.06f}, 0.03f)).withRim(P::trim, 0.02f);
    tube.add(kv::Shape::circle(0.06f, Palette::Boss4::laser.withAlpha(0.8f), {0, -kBarrelLength - 0.1f})).asLight();
    muzzle = &child(barrel, "Tip", {0, -kBarrelLength - 0.2f, -0.02f});
}

void addCannons(kv::Object& boss, Boss5& b, Vec3 wayPoint) {
    for (int i = 0; i < 2; ++i) {
        const Vec3 rest = Boss5::kRest[i];
        // Just behind the hull: the housing shows under the wing's edge.
        auto& cannon = child(boss, (std::string(Boss5Templates::kCannon) + std::to_string(i + 1)).c_str(), rest - wayPoint);
        kv::Object* muzzle = nullptr;
        addCannon(cannon, muzzle, leanTowardsPlanet(rest, 0));
        muzzle->name = std::string(Boss5Templates::kMuzzle) + std::to_string(i + 1);
        b.cannons[i] = cannon.ref();
        b.cannonMuzzles[i] = muzzle->ref();
    }
}

// A gatling: a mount that hides behind the hull, the turning barrels under it
// in collars, reaching down past the wing's swept edge, the muzzle below their
// ends, turned to send its shots at the planet.
void addGatling(kv::Object& gun, kv::Object*& barrels, kv::Object*& muzzle, float aimDeg) {
    auto& art = gun.add<kv::ShapeRenderer>();
    art.add(kv::Shape::rect({2 * kMountHalfWidth, kMountTop - kMountBottom}, P::hull, {0, (kMountTop + kMountBottom) / 2}, 0.08f))
        .withRim(P::trim, 0.035f);
    art.add(kv::Shape::rect({2 * kMountHalfWidth - 0.16f, 0.1f}, P::hullDark, {0, (kMountTop + kMountBottom) / 2 + 0.1f}, 0.02f));
    // The heat of the barrels, lit while they turn.
    art.add(kv::Shape::radialGradient(0.5f, P::engine.withAlpha(0.25f), P::engine.withAlpha(0), {0, kBarrelsBottom + 0.2f})).asLight();
    auto& cluster = child(gun, "Rotate", {0, 0, -0.01f});
    cluster.add<kv::ShapeRenderer>();
    auto& turn = cluster.add<GatlingBarrels>();
    turn.top = kBarrelsTop;
    turn.bottom = kBarrelsBottom;
    turn.lit = P::barrel;
    turn.dark = P::hullDark;
    // The collars that hold the barrels together, in front of them.
    auto& collars = child(gun, "Collars", {0, 0, -0.02f});
    auto& ring = collars.add<kv::ShapeRenderer>();
    for (float y : {kBarrelsTop - 0.1f, kBarrelsBottom + 0.7f, kBarrelsBottom + 0.22f})
        ring.add(kv::Shape::rect({0.5f, 0.13f}, P::hull, {0, y}, 0.03f)).withRim(P::trim, 0.025f);
    barrels = &cluster;
    muzzle = &child(gun, "Tip", {0, kBarrelsBottom - 0.12f, -0.03f});
    muzzle->setLocalRotation(Quat::zRotation(aimDeg));
}

void addGatlings(kv::Object& boss, Boss5& b, Vec3 wayPoint) {
    for (int i = 0; i < 2; ++i) {
        const Vec3 place = Boss5::kGatlingPlace[i];
        Vec3 hidden = place - wayPoint;
        hidden.y = kGatlingHiddenY;
        auto& gun = child(boss, (std::string(Boss5Templates::kCannon) + std::to_string(i + 3)).c_str(), hidden);
        kv::Object* barrels = nullptr;
        kv::Object* muzzle = nullptr;
        addGatling(gun, barrels, muzzle, leanTowardsPlanet(place, -(kBarrelsBottom - 0.12f)));
        muzzle->name = std::string(Boss5Templates::kMuzzle) + std::to_string(i + 3);
        gun.setActive(false);
        b.gatlings[i] = gun.ref();
        b.gatlingBarrels[i] = barrels->get<GatlingBarrels>()->ref<GatlingBarrels>();
        b.gatlingMuzzles[i] = muzzle->ref();
    }
}

void addHitArea(kv::Object& boss, Boss5& b) {
    auto& area = child(boss, Boss5Templates::kHitArea, {0, kHitCentreY, -kHitAreaNearer});
    area.tag = tag::Boss;
    area.layer = layer::Boss;
    kv::ColliderDef box;
    box.name = "Boss5";
    box.kind = kv::ShapeKind::Box;
    box.halfExtents = kHitHalf;
    area.addCollider(box);
    auto& col = area.add<Boss5HitArea>();
    col.boss = b.ref<Boss5>();
    col.purpleHitParticles = templates::BossHitParticles;
    col.tapSpark = templates::TapSpark;
    b.col = area.ref();
}

// ------------------------------------------------------------------ the switch

void buildCannonExplosion(kv::Object& root) {
    auto fire = EffectKit::burst(22, 0.4f, 0.9f, 0.6f, 2.6f, 0.5f, Palette::Blast::flames.withAlpha(0.9f), 1.5f, 0.35f);
    fire.emitRadius = 0.35f;
    fire.sizeOverLife = {{0, 0.5f}, {0.3f, 1.f}, {1, 1.6f}};
    particles(root, fire);
    particles(child(root, "Plates"), EffectKit::tumbling(12, 1.2f, 4.f, 0.07f, 0.16f, 1.f, P::hull));
    auto sparks = EffectKit::burst(18, 0.3f, 0.7f, 2.f, 6.f, 0.07f, P::engine, 1.5f, 0.4f);
    sparks.look = ParticleSettings::Look::Spark;
    particles(child(root, "Sparks"), sparks);
    EffectKit::shockwave(root, 1.8f, 0.5);
}

// ------------------------------------------------------------------ the end

void buildExplosion(kv::Object& root) {
    EffectKit::hullBlast(root, {.hull = P::hull, .trim = P::trim, .accent = P::engine, .accentName = "Embers",
                                .fire = 28, .fireRadius = 2.4f, .shockScale = 4.4f});
}

// The hull breaks into its wings, its keel and plates that fly apart and tumble as they fall.
void buildPieces(kv::Object& root) {
    EffectKit::flyingChunks(root, {.seed = 0xB0555, .count = 8, .firstX = -2.8f, .stepX = 0.8f, .yJitter = 0.4f,
                                   .sizeLo = 0.3f, .sizeHi = 0.46f, .bumpiness = 0.55f, .hull = P::hull,
                                   .hullDark = P::hullDark, .trim = P::trim, .seconds = Boss5::kPiecesSeconds});
}

}  // namespace

Boss5& Boss5Templates::addBoss(kv::Runtime& rt, Vec3 at) {
    auto& root = rt.create(kBoss);
    root.setPosition(at);
    auto& boss = root.add<Boss5>();
    boss.boss5 = root.ref();
    addShadow(root, boss);
    addEngines(root);
    addGatlings(root, boss, Boss5::kWayPoint);
    addCannons(root, boss, Boss5::kWayPoint);
    addHull(root);
    addLight(root, boss);
    addHitArea(root, boss);
    kv::setActive(boss.col, false);
    boss.bossCallistoLaser = templates::BossCallistoLaser;
    boss.bossCallistoLaserSound = templates::BossCallistoLaserSound;
    boss.boss5Pieces = templates::Boss5Pieces;
    boss.gatlingTurnSound = templates::Boss5GatlingSpinSound;
    boss.cannonDestructionParticles = templates::Boss5CannonExplosion;
    boss.cannonDestructionSound = templates::Boss5CannonExplosionSound;
    boss.destructionParticles = templates::Boss5Explosion;
    boss.blastOffset = {0, kHitCentreY, 0};
    if (kv::Object* bar = rt.findByName(kHealthBar)) {
        if (auto* image = bar->get<kv::Image>()) boss.imageHealth = image->ref<kv::Image>();
        if (kv::Object* track = bar->parent()) boss.canvasHealth = track->ref();
    }
    return boss;
}

void Boss5Templates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::Boss5CannonExplosion, buildCannonExplosion);
    rt.registerTemplate(templates::Boss5CannonExplosionSound, [](kv::Object& o) { carried(o, "blast"); });
    rt.registerTemplate(templates::Boss5GatlingSpinSound, [](kv::Object& o) { carried(o, "gatlingSpin"); });
    rt.registerTemplate(templates::Boss5Explosion, buildExplosion);
    rt.registerTemplate(templates::Boss5Pieces, buildPieces);
}

// ------------------------------------------------------------------ the boss level

namespace {
void addBoss5(kv::Runtime& rt, const BossDef& def, kv::Object* caption, kv::Object*) {
    Boss5& boss = Boss5Templates::addBoss(rt, def.entersAt);
    if (caption) boss.openingCaption = caption->ref();
}
}  // namespace

void Boss5Templates::emblem(std::vector<kv::Shape>& out) { drawHull({out}); }

const BossSceneParts Boss5Templates::sceneParts{kHealthBar, nullptr, nullptr, addBoss5, emblem};
