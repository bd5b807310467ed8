/*
 * Builds Callisto's two shooters, their lasers and the effects of shots, impacts and deaths as
 * templates registered by name. A shooter's builder puts the game script on the root, tells it by
 * template name what to fire and what to leave behind, and gives it barrel objects as the places
 * its lasers come from. Drawing, collider and tap meter are sized from one radius per shooter, so
 * they change together. The effects are put together from a few shared particle recipes, with a
 * colour and a scale to tell the variants apart.
 */
#include "scenes/ShooterTemplates.h"
#include "audio/FXPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "enemies/Capsule.h"
#include "enemies/CallistoDrone.h"
#include "enemies/SmallLaser.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CombatLook.h"
#include "scenes/EffectKit.h"
#include "scenes/HitMeter.h"
#include "scenes/kit/Art.h"

namespace {

using kv::Color;
using kv::ParticleSettings;
using kv::Shape;
using kv::Vec2;
using EffectKit::burst;
using EffectKit::child;
using EffectKit::particles;
using EffectKit::tumbling;
namespace S = Palette::Shooter;

// The hull's circle is a little smaller than the art: 0.5 gives 0.45 for the drone, 0.55 gives
// 0.495 for the capsule.
constexpr float kColliderShare = 0.9f;  // of the drawn radius

// Gives an object a playback channel loaded with the named effect, and the script that goes with
// it. It serves both the templates that are nothing but a sound and the explosions, which carry
// their sound along with their particles.
void carried(kv::Object& root, const char* clip) {
    auto& channel = root.add<PlaybackChannel>();
    channel.setClip(kv::Runtime::effects().effect(clip));
    root.add<FXPrefabScript>();
}

// The collider gets the template's name rather than a name of its own, and `radius` is the drawn
// one: the share is taken here, so callers must not shrink it first.
void addHull(kv::Object& root, const char* name, float radius) {
    kv::ColliderDef hull;
    hull.name = name;
    hull.radius = radius * kColliderShare;
    root.addCollider(hull);
}

// ------------------------------------------------------------------ the drone

// Seen from above the planet: a flat hexagonal hull with swept wings, the two
// barrels pointing down (its down is the planet's way) and an amber eye.
void drawDrone(kv::ShapeRenderer& art) {
    // All the main measures are multiples of r, so the drone can be resized through kDroneRadius;
    // the line and rim widths are fixed world units and would not follow.
    const float r = ShooterTemplates::kDroneRadius;
    art.add(Shape::radialGradient(r * 1.6f, S::eyeGlow.withAlpha(0.22f), S::eyeGlow.withAlpha(0))).asLight();
    // One pass draws the left half and one the right, by turning the sign of each x. At r = 0.5 a
    // barrel's middle is 0.21 to the side and its tip about 0.41 below the centre, where the small
    // light sits.
    for (float side : {-1.f, 1.f}) {
        // A wing swept back and up, with a lit leading edge.
        std::vector<Vec2> wing{{side * 0.35f * r, 0.25f * r}, {side * 1.15f * r, 0.55f * r}, {side * 1.05f * r, 0.2f * r},
                               {side * 0.45f * r, -0.25f * r}};
        art.add(Shape::polygon(wing, S::plate)).withRim(S::rim, 0.02f);
        art.add(Shape::line({wing[0], wing[1]}, 0.02f, S::plateLit));
        // A barrel under each wing root.
        art.add(Shape::rect({0.13f * r, 0.55f * r}, S::barrel, {side * 0.42f * r, -0.55f * r}, 0.02f)).withRim(S::rim, 0.015f);
        art.add(Shape::circle(0.05f * r, S::laser.withAlpha(0.9f), {side * 0.42f * r, -0.82f * r})).asLight();
    }
    // The hull is added after the wings and barrels, whose inner ends it overlaps, and the eye
    // with its highlight comes last. Keep this order when adding shapes.
    art.add(Shape::regular(6, r * 0.7f, S::hull, 0)).withRim(S::rim, 0.03f).withGlow(S::eyeGlow.withAlpha(0.3f), 0.1f);
    art.add(Shape::regular(6, r * 0.5f, S::plate, 0)).withRim(S::plateLit, 0.015f);
    art.add(Shape::line({{-0.45f * r, 0.18f * r}, {0.45f * r, 0.18f * r}}, 0.015f, S::panelLine));
    art.add(Shape::circle(r * 0.2f, S::eye, {0, -0.1f * r})).withRim(S::rim, 0.015f).withGlow(S::eyeGlow.withAlpha(0.7f), 0.1f);
    art.add(Shape::circle(r * 0.07f, Palette::white.withAlpha(0.85f), {-0.06f * r, -0.03f * r}));
}

// The meter of the taps a shooter takes, one segment a tap.
void addMeter(kv::Object& root, int taps, float radius) {
    // The small negative depth sets the meter just in front of the shooter, as a lower z is
    // nearer.
    auto& meter = child(root, "Meter", {0, 0, -0.01f}).add<HitMeter>();
    meter.segments = taps;
    meter.radius = radius;
    meter.colour = S::laser;
}

// The script is given names of templates, not objects, so each of these names must also be
// registered in registerAll below.
void buildDrone(kv::Object& root) {
    const float r = ShooterTemplates::kDroneRadius;
    root.tag = tag::Enemy;
    auto& drone = root.add<CallistoDrone>();
    drone.smallLaserTemplate = templates::CallistoDroneLaser;
    drone.laserSound = templates::SmallLaserSound;
    drone.droneExplosionParts = templates::DroneWreck;
    drone.droneCallistoExplosion = templates::DroneExplosion;
    drone.explosionParticles = templates::DroneWreck;
    drone.explosionSound = templates::ExplosionSound;
    drone.tapSpark = templates::TapSpark;
    // The muzzles use the same 0.42 r to the side as the drawn barrels and sit at 0.9 r down, just
    // past the tips at about 0.82 r. Moving the barrels in drawDrone means moving these too.
    drone.barrelLeft = child(root, "BarrelIzq", {-0.42f * r, -0.9f * r, 0}).ref();
    drone.barrelRight = child(root, "BarrelDer", {0.42f * r, -0.9f * r, 0}).ref();
    addHull(root, templates::CallistoDrone, r);
    // The drawing lives on a child so that the hover's pulse works on the art alone. On the root
    // it would also move the barrels and the hull along with it.
    auto& look = child(root, "Look");
    auto& art = look.add<kv::ShapeRenderer>();
    drawDrone(art);
    // The tint of the current combat world is read from the runtime while the drone is built.
    art.color = CombatWorld::tintHere(root.runtime());
    auto& hover = look.add<kv::Animator>().addState("Hover", kv::Animator::Effect::Pulse);
    hover.amount = 0.04f;
    hover.period = 1.2f;
    // The number of segments is the health divided by the damage of one tap, as a whole number:
    // any remainder is dropped, so the meter is exact when the health is a multiple of the tap
    // damage. At 1.35 r the meter has a radius of 0.675, clear of the hull.
    addMeter(root, CallistoDrone::kHealth / CallistoDrone::kTapDamage, r * 1.35f);
}

// ------------------------------------------------------------------ the capsule

// A rounded pod lying across the screen with a green canopy, engine pods at
// both ends and a barrel on each long side.
void drawCapsule(kv::ShapeRenderer& art) {
    // As with the drone, shapes scale with r while line and rim widths stay fixed.
    const float r = ShooterTemplates::kCapsuleRadius;
    art.add(Shape::radialGradient(r * 1.7f, S::laser.withAlpha(0.16f), S::laser.withAlpha(0))).asLight();
    // The same sign serves two axes here: it places the barrels above and below, and the engine
    // pods to the left and right. A barrel 0.5 r long around 0.62 r ends at 0.87 r, next to its
    // light at 0.86 r.
    for (float side : {-1.f, 1.f}) {
        art.add(Shape::rect({0.14f * r, 0.5f * r}, S::barrel, {0.f, side * 0.62f * r}, 0.02f)).withRim(S::rim, 0.015f);
        art.add(Shape::circle(0.05f * r, S::laser.withAlpha(0.9f), {0.f, side * 0.86f * r})).asLight();
        art.add(Shape::rect({0.35f * r, 0.55f * r}, S::plate, {side * 1.05f * r, 0}, 0.08f)).withRim(S::rim, 0.02f);
        art.add(Shape::circle(0.1f * r, S::thruster, {side * 1.25f * r, 0})).withGlow(S::thruster.withAlpha(0.6f), 0.08f).asLight();
    }
    // The corner radius of 0.45 r is nearly half the height of 0.95 r, which rounds the ends into
    // a pod. The hull's ends at 0.95 r overlap the engine pods, which begin at 0.875 r.
    art.add(Shape::rect({1.9f * r, 0.95f * r}, S::hull, {}, 0.45f * r)).withRim(S::rim, 0.03f).withGlow(S::laser.withAlpha(0.25f), 0.1f);
    art.add(Shape::rect({1.5f * r, 0.6f * r}, S::plate, {}, 0.28f * r)).withRim(S::plateLit, 0.015f);
    for (float x : {-0.4f, 0.4f}) art.add(Shape::line({{x * r, -0.28f * r}, {x * r, 0.28f * r}}, 0.015f, S::panelLine));
    art.add(Shape::rect({0.5f * r, 0.38f * r}, S::cockpit.withAlpha(0.85f), {}, 0.15f * r))
        .withRim(S::laserCore, 0.015f)
        .withGlow(S::laser.withAlpha(0.5f), 0.08f);
    art.add(Shape::circle(0.06f * r, Palette::white.withAlpha(0.8f), {-0.12f * r, 0.07f * r}));
}

void buildCapsule(kv::Object& root) {
    const float r = ShooterTemplates::kCapsuleRadius;
    root.tag = tag::Enemy;
    auto& capsule = root.add<Capsule>();
    capsule.smallLaserTemplate = templates::GreenCapsuleLaser;
    capsule.laserSound = templates::SmallLaserSound;
    capsule.capsuleExplosionParts = templates::CapsuleWreck;
    capsule.capsuleExplosion = templates::CapsuleExplosion;
    capsule.explosionParticles = templates::CapsuleWreck;
    capsule.explosionSound = templates::CapsuleExplosion;
    capsule.tapSpark = templates::TapSpark;
    // A laser leaves along its barrel's down: the upper barrel is turned about.
    kv::Object& up = child(root, "BarrelUp", {0, 0.95f * r, 0});
    // Both barrels sit 0.95 r from the centre, beyond the drawn tips. The half turn makes the
    // upper one's local down point up the screen, while the lower one needs no rotation.
    up.setLocalRotation(kv::Quat::zRotation(180));
    capsule.barrelUp = up.ref();
    capsule.barrelDown = child(root, "BarrelDown", {0, -0.95f * r, 0}).ref();
    // The collider is a circle though the pod is long: its 0.495 stops short of the hull's ends at
    // about 0.52, and the engine pods lie outside it.
    addHull(root, templates::Capsule, r);
    root.body().setMass(ShooterTemplates::kCapsuleMass);
    auto& art = child(root, "Look").add<kv::ShapeRenderer>();
    drawCapsule(art);
    art.color = CombatWorld::tintHere(root.runtime());
    // The meter's ring is wider than the drone's, at 1.45 r, because the capsule's engine lights
    // reach out to 1.25 r and beyond.
    addMeter(root, Capsule::kHealth / Capsule::kTapDamage, r * 1.45f);
}

// ------------------------------------------------------------------ the small lasers

void buildLaser(kv::Object& root, SmallLaser& laser, const char* impact, float width) {
    // Half the length, as the collider takes half extents while the drawn rectangles take full
    // sizes. `width` is likewise half the bolt's width: 0.035 for the drone gives a bolt 0.07 wide
    // and 0.42 long.
    const float h = ShooterTemplates::kLaserLength / 2;
    root.tag = tag::SmallLaser;
    laser.impactParts = impact;
    laser.laserCallistoImpactSound = templates::SmallLaserImpactSound;
    laser.smallLaserHitParticles = templates::SmallLaserBurst;
    kv::ColliderDef bolt;
    // The collider repeats the root's name, so the root must already have its final name when the
    // builder runs.
    bolt.name = root.name;
    bolt.kind = kv::ShapeKind::Box;
    bolt.halfExtents = {width, h};
    root.addCollider(bolt);
    root.body().setMass(ShooterTemplates::kLaserMass);
    auto& art = root.add<kv::ShapeRenderer>();
    // Three layers from the outside in: a faint halo five half-widths across and longer than the
    // bolt, the bolt at exactly the collider's size, and a thin bright core. The halo's overhang
    // belongs to the light and touches nothing.
    art.add(Shape::rect({width * 5, h * 2.6f}, S::laser.withAlpha(0.22f), {}, width * 2.5f)).asLight();
    art.add(Shape::rect({width * 2, h * 2}, S::laser, {}, width)).withGlow(S::laser.withAlpha(0.6f), width * 1.5f).asLight();
    art.add(Shape::rect({width * 0.8f, h * 1.7f}, S::laserCore, {}, width * 0.4f)).asLight();
}

// The concrete laser script is added while the arguments are evaluated, so it is on the root
// before the collider, the body's mass and the art. The two lasers differ in script, impact
// template and half-width.
void buildDroneLaser(kv::Object& root) { buildLaser(root, root.add<CallistoDroneLaser>(), templates::SmallLaserImpact, 0.035f); }
void buildCapsuleLaser(kv::Object& root) { buildLaser(root, root.add<GreenCapsuleLaser>(), templates::GreenLaserImpact, 0.045f); }

// ------------------------------------------------------------------ effects

ParticleSettings sparks(int count, float speedHi, float size, Color colour) {
    // The slowest sparks get a third of the top speed, which spreads the burst in depth: a top
    // speed of 4.8 gives speeds from 1.6 to 4.8.
    auto s = burst(count, 0.3f, 0.7f, speedHi / 3, speedHi, size, colour, 2.f);
    s.look = ParticleSettings::Look::Spark;
    return s;
}

// A laser meeting the planet: green sparks and a small hot flash.
void buildImpact(kv::Object& root, float scale) {
    // The scale acts on the sparks' speed and on the flash's size, not on the number of sparks: at
    // 1.25 there are still 16, with a top speed of 4 instead of 3.2.
    particles(root, sparks(16, 3.2f * scale, 0.06f, S::laser));
    auto flash = burst(1, 0.2f, 0.2f, 0, 0, 0.6f * scale, S::laserCore.withAlpha(0.8f), 0);
    // A single particle with a random size would make some flashes smaller than others, so the
    // range is closed to its upper end. The curve then lets it grow from 0.5 to 1.3 of that size.
    flash.sizeMin = flash.sizeMax;
    flash.sizeOverLife = {{0, 0.5f}, {1, 1.3f}};
    particles(child(root, "Flash"), flash);
}

// A laser meeting a shield: a ring of green sparks splashed along the shield.
void buildShieldBurst(kv::Object& root) {
    particles(root, sparks(22, 4.f, 0.07f, S::laser));
    // A second particle system goes on a child of its own, since the root already holds the
    // sparks.
    particles(child(root, "Glow"), burst(6, 0.25f, 0.45f, 0.2f, 0.8f, 0.35f, S::laserCore.withAlpha(0.7f), 1.5f));
    EffectKit::shockwave(root, 0.7f, 0.35, S::laser, S::laserCore);
}

// Plates of the hull, the hot eye's sparks and some smoke.
void buildWreck(kv::Object& root, Color glow) {
    // Two sets of tumbling plates, 16 lit and 8 darker and slightly larger, break up the look of
    // the wreck. Only the colour of the sparks tells a drone's wreck from a capsule's.
    auto plates = tumbling(16, 2.2f, 2.6f, 0.06f, 0.14f, 1.5f, S::plateLit);
    plates.emitRadius = 0.3f;
    particles(root, plates);
    particles(child(root, "Hull"), tumbling(8, 1.8f, 2.f, 0.08f, 0.16f, 1.5f, S::plate));
    particles(child(root, "Sparks"), sparks(20, 4.5f, 0.07f, glow));
}

// Fire, a flash and the ring of the blast; the explosion's sound comes with it.
void buildExplosion(kv::Object& root, Color glow, float scale) {
    // The scale widens the flash, the smoke and the ring and speeds up the fire, but leaves
    // counts, durations and the sound alone. The capsule's 1.15 turns the ring's 1.6 into 1.84.
    auto flash = burst(1, 0.25f, 0.25f, 0, 0, 1.4f * scale, glow.withAlpha(0.75f), 0);
    flash.sizeMin = flash.sizeMax;
    flash.sizeOverLife = {{0, 0.4f}, {1, 1.2f}};
    particles(root, flash);
    particles(child(root, "Fire"), sparks(26, 4.8f * scale, 0.09f, S::fire));
    auto smoke = burst(10, 0.4f, 0.8f, 0.2f, 0.9f, 0.45f * scale, S::hull.withAlpha(0.7f), 1.f);
    // Additive blending can only brighten what is behind it, so dark smoke has to be blended
    // normally to show.
    smoke.additive = false;
    smoke.sizeOverLife = {{0, 0.5f}, {0.4f, 1.f}, {1, 1.5f}};
    particles(child(root, "Smoke"), smoke);
    EffectKit::shockwave(root, 1.6f * scale, 0.5);
    carried(root, "shooterExplosion");
}

}  // namespace

// The lambdas fix the arguments that separate variants of one builder, such as colour and scale.
// The names used here must match those handed to the shooters and lasers above, as those refer to
// their shots and effects by name alone.
void ShooterTemplates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::CallistoDrone, buildDrone);
    rt.registerTemplate(templates::Capsule, buildCapsule);
    rt.registerTemplate(templates::CallistoDroneLaser, buildDroneLaser);
    rt.registerTemplate(templates::GreenCapsuleLaser, buildCapsuleLaser);
    rt.registerTemplate(templates::SmallLaserSound, [](kv::Object& o) { carried(o, "smallLaser"); });
    rt.registerTemplate(templates::SmallLaserImpactSound, [](kv::Object& o) { carried(o, "smallLaserImpact"); });
    rt.registerTemplate(templates::SmallLaserImpact, [](kv::Object& o) { buildImpact(o, 1.f); });
    rt.registerTemplate(templates::GreenLaserImpact, [](kv::Object& o) { buildImpact(o, 1.25f); });
    rt.registerTemplate(templates::SmallLaserBurst, buildShieldBurst);
    rt.registerTemplate(templates::DroneWreck, [](kv::Object& o) { buildWreck(o, S::eye); });
    rt.registerTemplate(templates::CapsuleWreck, [](kv::Object& o) { buildWreck(o, S::laser); });
    rt.registerTemplate(templates::DroneExplosion, [](kv::Object& o) { buildExplosion(o, S::eyeGlow, 1.f); });
    rt.registerTemplate(templates::CapsuleExplosion, [](kv::Object& o) { buildExplosion(o, S::laser, 1.15f); });
}
