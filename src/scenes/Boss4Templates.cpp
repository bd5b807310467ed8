/*
 * Builds the fourth boss, a floating rail with a row of cannons, and registers what it fires and
 * what it leaves when it breaks. addBoss creates the root with its Boss4 component first, and the
 * add functions then hang pods, cannons, rail, light and hit areas on it, writing references into
 * the component as they go. The draw functions just fill a shape list, which lets the scene
 * objects and the loading panel's emblem share the same art. Projectiles, blasts and sounds are
 * made by template name, so registerAll must come before their first use. sceneParts hands the
 * level the notice, the boss and the emblem.
 */
#include "scenes/Boss4Templates.h"
#include <cmath>
#include <string>
#include "bosses/Boss4.h"
#include "bosses/Boss4HitArea.h"
#include "bosses/Boss4EMP.h"
#include "bosses/BossHealthColour.h"
#include "content/BossTable.h"
#include "content/Layers.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "enemies/SmallLaser.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/BossScenes.h"
#include "scenes/EffectKit.h"
#include "scenes/kit/Art.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

namespace {

using kv::ParticleSettings;
using kv::Quat;
using kv::Vec2;
using kv::Vec3;
using EffectKit::child;
using EffectKit::particles;
namespace P = Palette::Boss4;

// The battery in its own frame (the boss's position is its origin): the rail
// sits 1.25 under it, and nothing above the rail reaches higher than its lift
// pods, so the health bars at the top of the screen leave all of it clear.
constexpr float kRailY = -1.25f;
// Half width and half height: in the boss's frame the rail covers x from -3.05 to 3.05 and y from
// -1.65 to -0.85.
constexpr Vec2 kRailHalf{3.05f, 0.4f};
constexpr float kPylonX = 1.95f;
// Smaller z is nearer the camera. This beats the socket, which lies 0.01 in front of the rail.
constexpr float kLightNearer = 0.05f;
constexpr float kHitAreaNearer = 0.5f;  // taps reach the hit areas before the shots leaving the muzzles
constexpr float kHousingHalfWidth = 0.26f;
constexpr float kHousingHalfHeight = 0.42f;
constexpr float kBarrelLength = 0.62f;
constexpr float kLauncherHalfWidth = 0.5f;
// The launcher's hull ends 0.62 below its centre, so the muzzle point is 0.1 clear of the lip.
constexpr float kLauncherMouthBelow = 0.72f;  // from the centre cannon to its muzzle
// In world space, unlike the rail's measures; leanTowardsPlanet compares it with the cannons'
// world rest positions.
constexpr Vec2 kPlanetCentre{0, 0};
// The hit areas: left, middle and right, each over its cannons and the rail above them.
constexpr float kAreaSplit = 1.0f;
// In the boss's frame, starting just above the rail's top edge at -0.85. The boxes get their
// centre at -1.825 and a half height of 1.025 from this pair.
constexpr float kAreaTop = -0.8f, kAreaBottom = -2.85f;

// The clip is looked up by its name when the template is built, so a sound template needs no build
// function beyond a call to this.
void carried(kv::Object& root, const char* clip) { EffectKit::carriedSound(root, kv::Runtime::effects().effect(clip)); }

// ------------------------------------------------------------------ the battery

// The lift pods on the rail's back: short, so nothing of the battery reaches
// up under the health bars; their emitters glow where it floats on them.
void drawPods(EffectKit::ShapeList art) {
    // The pods' feet are at -0.95, a tenth below the rail's top edge, so the rail in front covers
    // the joint and no gap shows.
    constexpr float kPodBottom = kRailY + 0.3f, kPodTop = kRailY + 0.62f;
    for (float s : {-1.f, 1.f}) {
        const float x = s * kPylonX;
        art.add(kv::Shape::polygon({{x - 0.3f, kPodBottom}, {x + 0.3f, kPodBottom}, {x + 0.22f, kPodTop}, {x - 0.22f, kPodTop}},
                                   P::hullDark))
            .withRim(P::panelLine, 0.03f);
        art.add(kv::Shape::line({{x - 0.16f, kPodBottom + 0.12f}, {x + 0.16f, kPodBottom + 0.12f}}, 0.025f, P::panelLine));
        art.add(kv::Shape::rect({0.34f, 0.07f}, P::trim, {x, kPodTop - 0.01f}, 0.03f))
            .withGlow(P::trim.withAlpha(0.45f), 0.08f)
            .asLight();
    }
}

// Set 0.05 behind the rail, which is what hides the feet of the pods.
void addHangers(kv::Object& boss) { drawPods({child(boss, "Hangers", {0, 0, 0.05f}).add<kv::ShapeRenderer>().shapes}); }

void drawRail(EffectKit::ShapeList art) {
    const float t = kRailY + kRailHalf.y, b = kRailY - kRailHalf.y, w = kRailHalf.x;
    // An eight-cornered outline with cut corners, the cuts longer along the top (0.35) than along
    // the bottom (0.25).
    art.add(kv::Shape::polygon({{-w, b + 0.1f}, {-w + 0.25f, b}, {w - 0.25f, b}, {w, b + 0.1f}, {w, t - 0.1f}, {w - 0.35f, t},
                                {-w + 0.35f, t}, {-w, t - 0.1f}},
                               P::hull))
        .withRim(P::trim, 0.045f)
        .withGlow(P::trim.withAlpha(0.25f), 0.12f);
    art.add(kv::Shape::rect({2 * w - 0.4f, 0.22f}, P::hullDark, {0, kRailY - 0.06f}, 0.05f)).withRim(P::panelLine, 0.025f);
    // No seam between -0.55 and 0.55: that stretch belongs to the light's socket, which has a
    // radius of 0.3.
    for (float x : {-2.0f, -1.2f, -0.55f, 0.55f, 1.2f, 2.0f})
        art.add(kv::Shape::line({{x, b + 0.04f}, {x, t - 0.04f}}, 0.025f, P::panelLine));
    // Warning chevrons at the ends and the centre's housing for the light.
    for (float s : {-1.f, 1.f})
        for (int i = 0; i < 3; ++i) {
            // Counts inwards from each end: 2.8, 2.64, 2.48 on the right and the same negated on
            // the left. The middle point of the line is shifted by -s * 0.08, so both sets point
            // to the rail's centre.
            const float x = s * (w - 0.25f - 0.16f * static_cast<float>(i));
            art.add(kv::Shape::line({{x, t - 0.1f}, {x - s * 0.08f, kRailY + 0.05f}, {x, b + 0.12f}}, 0.035f, P::trimDark));
        }
}

void addRail(kv::Object& boss) {
    auto& rail = child(boss, "Rail");
    drawRail({rail.add<kv::ShapeRenderer>().shapes});
    // The socket of the status light, in the rail's middle.
    child(rail, "Socket", {0, kRailY, -0.01f})
        .add<kv::ShapeRenderer>()
        .add(kv::Shape::regular(6, 0.3f, P::socket, 0))
        .withRim(P::trim, 0.035f);
}

// The light's socket is drawn on the rail; its own object is hidden until the attack.
kv::Object& addLight(kv::Runtime&, kv::Object& boss, Boss4& b) {
    // A child of the boss and not of the rail, so it can be shown and hidden without touching the
    // socket.
    auto& light = child(boss, Boss4Templates::kLight, {0, kRailY + 0.02f, -kLightNearer});
    auto& art = light.add<kv::ShapeRenderer>();
    art.add(kv::Shape::radialGradient(0.42f, Palette::white.withAlpha(0.5f), Palette::white.withAlpha(0))).asLight();
    art.add(kv::Shape::circle(0.15f, Palette::white)).withGlow(Palette::white.withAlpha(0.6f), 0.12f).asLight();
    art.add(kv::Shape::circle(0.06f, Palette::white, {-0.04f, 0.05f}));
    // The shapes are all drawn in white so that this one colour tints the whole light; a new
    // health band needs no redrawing. It starts on green.
    art.color = BossHealthColour::kGreen;
    light.add<kv::Animator>().addState("Glow", kv::Animator::Effect::Pulse).amount = 0.12f;
    b.bossLight = art.ref<kv::ShapeRenderer>();
    b.lightObject = light.ref();
    return light;
}

// Gives the angle in degrees that turns a barrel hanging straight down towards the planet. Turning
// (0, -1) by an angle t gives (sin t, -cos t), hence atan2(d.x, -d.y). For a housing at (2, 3.42)
// the pivot is (2, 3), d is (-2, -3) and the lean is atan2(-2, 3), about -34 degrees: down and to
// the left. A cannon right above the planet gets 0.
float leanTowardsPlanet(Vec3 restWorld) {
    // Measured from the bottom of the housing, because that is where addGun hinges the barrel;
    // using the centre would aim slightly off.
    Vec2 pivot{restWorld.x, restWorld.y - kHousingHalfHeight};
    Vec2 d = kPlanetCentre - pivot;
    return std::atan2(d.x, -d.y) * kv::kRadToDeg;
}

// An outer cannon: a housing on a slide, its barrel leaning in towards the planet.
void drawHousing(EffectKit::ShapeList art) {
    const float hw = kHousingHalfWidth, hh = kHousingHalfHeight;
    art.add(kv::Shape::rect({2 * hw, 2 * hh}, P::hull, {}, 0.06f)).withRim(P::trim, 0.035f);
    art.add(kv::Shape::rect({2 * hw - 0.14f, 0.16f}, P::hullDark, {0, -0.12f}, 0.03f));
    art.add(kv::Shape::line({{-hw + 0.06f, 0.18f}, {hw - 0.06f, 0.18f}}, 0.025f, P::panelLine));
    art.add(kv::Shape::circle(0.05f, P::laser, {0, -0.12f})).withGlow(P::laser.withAlpha(0.6f), 0.06f).asLight();
}

// Returns the muzzle through the pointer reference, as addLauncher does, so addCannons can treat
// both kinds alike.
void addGun(kv::Object& cannon, kv::Object*& muzzle, float leanDeg) {
    drawHousing({cannon.add<kv::ShapeRenderer>().shapes});
    const float hh = kHousingHalfHeight;
    // The barrel's origin is its hinge and its shapes run down from there, so the rotation swings
    // it about the housing's lower edge. It lies 0.01 behind the housing, which covers the joint.
    auto& barrel = child(cannon, "Barrel", {0, -hh, 0.01f});
    barrel.setLocalRotation(Quat::zRotation(leanDeg));
    auto& tube = barrel.add<kv::ShapeRenderer>();
    tube.add(kv::Shape::rect({0.16f, kBarrelLength}, P::hullDark, {0, -kBarrelLength / 2}, 0.03f)).withRim(P::panelLine, 0.025f);
    tube.add(kv::Shape::rect({0.22f, 0.1f}, P::trimDark, {0, -kBarrelLength + 0.03f}, 0.02f)).withRim(P::trim, 0.02f);
    tube.add(kv::Shape::circle(0.06f, P::laser.withAlpha(0.8f), {0, -kBarrelLength})).asLight();
    // A child of the barrel, so it takes over the lean: it ends up 0.7 from the hinge along the
    // barrel, just past the tube's end.
    muzzle = &child(barrel, "Tip", {0, -kBarrelLength - 0.08f, -0.02f});
}

// The centre cannon: a wide launcher whose mouth glows with the next charge.
void drawLauncher(EffectKit::ShapeList art) {
    const float hw = kLauncherHalfWidth;
    art.add(kv::Shape::polygon({{-hw, 0.45f}, {hw, 0.45f}, {hw * 0.8f, -0.4f}, {hw * 0.45f, -0.62f}, {-hw * 0.45f, -0.62f},
                                {-hw * 0.8f, -0.4f}},
                               P::hull))
        .withRim(P::trim, 0.04f);
    art.add(kv::Shape::rect({0.6f, 0.08f}, P::panelLine, {0, -0.05f}));
    art.add(kv::Shape::rect({0.6f, 0.08f}, P::panelLine, {0, -0.25f}));
}

// Has no lean: the muzzle hangs directly on the cannon, straight below its centre.
void addLauncher(kv::Object& cannon, kv::Object*& muzzle) {
    drawLauncher({cannon.add<kv::ShapeRenderer>().shapes});
    // The glow has an object of its own so that the flicker below plays on it and leaves the hull
    // steady.
    auto& mouth = child(cannon, "Mouth", {0, -0.62f, -0.02f});
    auto& glow = mouth.add<kv::ShapeRenderer>();
    glow.add(kv::Shape::radialGradient(0.38f, P::emp.withAlpha(0.55f), P::emp.withAlpha(0))).asLight();
    glow.add(kv::Shape::ring(0.14f, 0.2f, P::emp)).withGlow(P::emp.withAlpha(0.5f), 0.1f).asLight();
    auto& hum = mouth.add<kv::Animator>().addState("Hum", kv::Animator::Effect::Flicker);
    hum.period = 0.3f;
    hum.amount = 0.4f;
    muzzle = &child(cannon, "Tip", {0, -kLauncherMouthBelow, -0.02f});
}

void addCannons(kv::Object& boss, Boss4& b, Vec3 wayPoint) {
    for (int i = 0; i < Boss4::kCannons; ++i) {
        const Vec3 rest = Boss4::kRest[i];
        // The rest positions are in world space and the boss's children are not. Taking off the
        // way point puts every cannon exactly on its rest position once the boss stands there,
        // wherever it enters from. Names count from 1, the arrays from 0.
        auto& cannon = child(boss, (std::string(Boss4Templates::kCannon) + std::to_string(i + 1)).c_str(), rest - wayPoint);
        // Both builders have to set this, since it is dereferenced right after them.
        kv::Object* muzzle = nullptr;
        if (i == Boss4::kCentre) addLauncher(cannon, muzzle);
        else addGun(cannon, muzzle, leanTowardsPlanet(rest));
        // Replaces the plain "Tip" the builders gave it, so that a muzzle can be told from the
        // others by its number.
        muzzle->name = std::string(Boss4Templates::kMuzzle) + std::to_string(i + 1);
        b.c[i] = cannon.ref();
        b.b[i] = muzzle->ref();
    }
}

// Puts three boxes side by side on the boss, each with its own Boss4HitArea, and all of them
// report to the same Boss4.
void addHitAreas(kv::Object& boss, Boss4& b) {
    const float w = kRailHalf.x;
    // Neighbours share an edge at -1 and 1, so there is neither a gap nor an overlap between them.
    // The list is written for three areas: with a larger kHitAreas the extra spans would be filled
    // with zeros and have no width.
    const float spans[Boss4::kHitAreas][2] = {{-w, -kAreaSplit}, {-kAreaSplit, kAreaSplit}, {kAreaSplit, w}};
    for (int i = 0; i < Boss4::kHitAreas; ++i) {
        const float left = spans[i][0], right = spans[i][1];
        auto& area = child(boss, (std::string(Boss4Templates::kHitArea) + std::to_string(i + 1)).c_str(),
                           {(left + right) / 2, (kAreaTop + kAreaBottom) / 2, -kHitAreaNearer});
        area.tag = tag::Boss;
        area.layer = layer::Boss;
        kv::ColliderDef box;
        box.name = "Boss4";
        box.kind = kv::ShapeKind::Box;
        // The left area runs from -3.05 to -1, which makes its centre -2.025 and its half width
        // 1.025; the middle one is centred on 0 with a half width of 1.
        box.halfExtents = {(right - left) / 2, (kAreaTop - kAreaBottom) / 2};
        area.addCollider(box);
        auto& col = area.add<Boss4HitArea>();
        col.boss = b.ref<Boss4>();
        col.purpleHitParticles = templates::BossHitParticles;
        col.tapSpark = templates::TapSpark;
        b.colliders[i] = area.ref();
    }
}

// ------------------------------------------------------------------ the small laser

void buildLaser(kv::Object& root) {
    root.tag = tag::SmallLaser;
    kv::ColliderDef bolt;
    bolt.name = "Lasercito";
    bolt.kind = kv::ShapeKind::Box;
    // Upright like the bolt drawn below, whose long side is the local y axis, and slightly slimmer
    // than its 0.16 wide line.
    bolt.halfExtents = {0.07f, 0.22f};
    root.addCollider(bolt);
    root.body().setMass(Boss4Templates::kLaserMass);
    auto& art = root.add<kv::ShapeRenderer>();
    art.add(kv::Shape::line({{0, 0.2f}, {0, -0.2f}}, 0.16f, P::laser.withAlpha(0.75f))).withGlow(P::laser.withAlpha(0.5f), 0.14f).asLight();
    art.add(kv::Shape::line({{0, 0.16f}, {0, -0.16f}}, 0.06f, P::laserCore)).asLight();
    auto& laser = root.add<CallistoDroneLaser>();
    laser.impactParts = templates::SmallLaserImpact;
    laser.laserCallistoImpactSound = templates::SmallLaserImpactSound;
    laser.smallLaserHitParticles = templates::SmallLaserBurst;
    laser._newColor = P::laser;
}

// ------------------------------------------------------------------ the EMP charge

void buildEmp(kv::Object& root) {
    // The drawn parts are sized from the same radius as the collider, so changing kEmpRadius
    // resizes nearly all of the charge together; the prongs' width and the small tip lights are
    // fixed.
    root.tag = tag::Emp;
    kv::ColliderDef hull;
    hull.name = "EMP";
    hull.radius = Boss4Templates::kEmpRadius;
    root.addCollider(hull);
    root.body().setMass(Boss4Templates::kEmpMass);

    const float r = Boss4Templates::kEmpRadius;
    auto& art = root.add<kv::ShapeRenderer>();
    art.add(kv::Shape::radialGradient(r * 2.2f, P::emp.withAlpha(0.4f), P::emp.withAlpha(0))).asLight();
    // Four prongs, the charge's poles; it spins, so they show its turn.
    for (int i = 0; i < 4; ++i) {
        // Prongs at 45, 135, 225 and 315 degrees. dir points outwards and side is dir turned by a
        // quarter, which gives the prong its width at the base.
        const float a = (45.f + 90.f * static_cast<float>(i)) * kv::kDegToRad;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 side{-dir.y, dir.x};
        // Starts at 0.7 of the radius and ends at 1.35, so the tips stand out beyond the collider
        // and do not count as a hit.
        art.add(kv::Shape::polygon({dir * (r * 0.7f) + side * 0.07f, dir * (r * 1.35f), dir * (r * 0.7f) - side * 0.07f}, P::hull))
            .withRim(P::emp, 0.025f);
        art.add(kv::Shape::circle(0.045f, P::empCore, dir * (r * 1.35f))).withGlow(P::emp.withAlpha(0.7f), 0.06f).asLight();
    }
    // Added after the prongs and wider than where they start (0.78 against 0.7), so the shell
    // covers their roots.
    art.add(kv::Shape::circle(r * 0.78f, P::empShell)).withRim(P::emp, 0.04f).withGlow(P::emp.withAlpha(0.5f), 0.1f);
    // This arc and the next begin half a turn apart, at 20 and 200 degrees, leaving a broken ring
    // that shows the spin.
    art.add(kv::Shape::ring(r * 0.42f, r * 0.52f, P::emp.withAlpha(0.9f))).asArc(20, 120).asLight();
    art.add(kv::Shape::ring(r * 0.42f, r * 0.52f, P::emp.withAlpha(0.9f))).asArc(200, 120).asLight();
    art.add(kv::Shape::circle(r * 0.25f, P::empCore)).withGlow(P::emp, 0.1f).asLight();
    auto& pulse = root.add<kv::Animator>().addState("Charge", kv::Animator::Effect::Pulse);
    pulse.amount = 0.08f;
    pulse.period = 0.5f;
    // Crackle around it as it drifts.
    auto arcs = EffectKit::burst(0, 0.15f, 0.3f, 0.6f, 1.4f, 0.05f, P::emp, 0.f);
    // The helper is made for single bursts. Looping, an empty burst list and a rate turn it into a
    // steady stream that lasts as long as the charge.
    arcs.looping = true;
    arcs.bursts.clear();
    arcs.rate = 26;
    arcs.emitRadius = r * 0.9f;
    arcs.look = ParticleSettings::Look::Spark;
    particles(child(root, "Crackle", {0, 0, -0.01f}), arcs);

    // Effects and sounds are given as template names. The charge's own launch sound, explosion and
    // explosion sound are registered in registerAll below.
    auto& emp = root.add<Boss4EMP>();
    emp.empSound = templates::EmpSound;
    emp.empParticles = templates::EmpBurst;
    emp.chargeExplosionParticles = templates::Boss4EMPExplosion;
    emp.chargeExplosionSound = templates::Boss4EMPExplosionSound;
    emp.launcherSound = templates::Boss4EMPLaunchSound;
    emp.tapSpark = templates::TapSpark;
    emp._newColor = P::emp;
}

void buildEmpExplosion(kv::Object& root) {
    auto sparks = EffectKit::burst(24, 0.35f, 0.8f, 2.f, 5.f, 0.08f, P::emp, 1.5f);
    sparks.look = ParticleSettings::Look::Spark;
    particles(root, sparks);
    particles(child(root, "Shell"), EffectKit::tumbling(8, 0.8f, 2.5f, 0.06f, 0.12f, 1.5f, P::hull));
    EffectKit::shockwave(root, 1.4f, 0.45, P::emp, P::emp);
}

// ------------------------------------------------------------------ the end

void buildExplosion(kv::Object& root) {
    // The shared blast for hulls, given this boss's colours; its accent is the blue of the
    // charge's palette entry, P::emp, as in the charge's explosion.
    EffectKit::hullBlast(root, {.hull = P::hull, .trim = P::trim, .accent = P::emp, .accentName = "Arcs"});
}

// The rail breaks into chunks that fly apart and tumble as they fall.
void buildPieces(kv::Object& root) {
    // Seven chunks 0.9 apart run from -2.7 to 2.7, the length of the rail, and with no y jitter
    // they start in one line. Their time comes from Boss4::kPiecesSeconds, so chunks and boss keep
    // to the same length.
    EffectKit::flyingChunks(root, {.seed = 0xB0554, .count = 7, .firstX = -2.7f, .stepX = 0.9f, .yJitter = 0,
                                   .sizeLo = 0.28f, .sizeHi = 0.42f, .bumpiness = 0.6f, .hull = P::hull,
                                   .hullDark = P::hullDark, .trim = P::trim, .seconds = Boss4::kPiecesSeconds});
}

}  // namespace

// at is where the boss enters, not where it fights. The health bar must already be in the scene,
// because it is looked up here once.
Boss4& Boss4Templates::addBoss(kv::Runtime& rt, Vec3 at) {
    auto& root = rt.create(kBoss);
    root.setPosition(at);
    // The component comes before the parts, since the functions that add them store their
    // references in it.
    auto& boss = root.add<Boss4>();
    boss.boss4 = root.ref();
    addHangers(root);
    // Takes the way point and not at: the cannons' offsets have to be right for the place where
    // the boss fights.
    addCannons(root, boss, Boss4::kWayPoint);
    addRail(root);
    addLight(rt, root, boss);
    addHitAreas(root, boss);
    boss.bossCallistoLaser = templates::BossCallistoLaser;
    boss.bossCallistoLaserSound = templates::BossCallistoLaserSound;
    boss.bossCallistoEMP = templates::Boss4EMP;
    boss.boss4Pieces = templates::Boss4Pieces;
    boss.destructionParticles = templates::Boss4Explosion;
    // At y -1.65, the rail's lower edge. The boss's own origin lies above the whole battery, in
    // empty space.
    boss.blastOffset = {0, kRailY - 0.4f, 0};
    // If the bar, its image or its parent is absent, that reference stays unset and the rest of
    // the boss is built all the same.
    if (kv::Object* bar = rt.findByName(kHealthBar)) {
        if (auto* image = bar->get<kv::Image>()) boss.imageHealth = image->ref<kv::Image>();
        if (kv::Object* track = bar->parent()) boss.canvasHealth = track->ref();
    }
    return boss;
}

// The names here match those that addBoss, buildEmp and buildLaser's owner hand out; a name
// changed in one place has to change in both.
void Boss4Templates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::BossCallistoLaser, buildLaser);
    rt.registerTemplate(templates::BossCallistoLaserSound, [](kv::Object& o) { carried(o, "boss4Shot"); });
    rt.registerTemplate(templates::Boss4EMP, buildEmp);
    rt.registerTemplate(templates::Boss4EMPLaunchSound, [](kv::Object& o) { carried(o, "empLaunch"); });
    rt.registerTemplate(templates::Boss4EMPExplosion, buildEmpExplosion);
    rt.registerTemplate(templates::Boss4EMPExplosionSound, [](kv::Object& o) { carried(o, "blast"); });
    rt.registerTemplate(templates::Boss4Explosion, buildExplosion);
    rt.registerTemplate(templates::Boss4Pieces, buildPieces);
}

// ------------------------------------------------------------------ the boss level

namespace {

// Over the open field under the planet, where the caption stood during the intro.
constexpr kv::Vec2 kNoticeSize{860, 190};
// In canvas units from the middle of the screen; negated below, since y grows upwards.
constexpr float kNoticeBelowCentre = 330;

// Builds the notice hidden and returns it, so the boss can keep a reference and switch it on when
// its charge takes the shields down.
kv::Object* addShieldsNotice(kv::Runtime& rt, kv::Object& canvas) {
    auto& notice = kit::node(rt, Boss4Templates::kNotice, canvas, {0.5f, 0.5f}, kNoticeSize, {0, -kNoticeBelowCentre});
    auto& back = kit::panel(notice, 28);
    back.rimColor = Palette::Boss4::emp;
    back.glowColor = Palette::Boss4::emp.withAlpha(0.4f);
    // Hung from the panel's top edge, and the line below it from the bottom edge, so both keep
    // their margins if kNoticeSize changes.
    kit::text(rt, "Titulo", notice, {0.5f, 1}, {820, 70}, {0, -48}, "SHIELDS DISABLED", 56, Palette::Boss4::emp, true);
    // The 5 s is fixed text: it has to be edited by hand if the time without shields changes.
    kit::text(rt, "Texto", notice, {0.5f, 0}, {820, 70}, {0, 50}, "An EMP hit the planet: no shields for 5 s", 36);
    notice.setActive(false);
    return &notice;
}

// Caption and notice may each be null, and the matching reference then stays unset. Boss4 has its
// way point as a constant, so def supplies just the entrance.
void addBoss4(kv::Runtime& rt, const BossDef& def, kv::Object* caption, kv::Object* notice) {
    Boss4& boss = Boss4Templates::addBoss(rt, def.entersAt);
    if (caption) boss.openingCaption = caption->ref();
    if (notice) boss.shieldsDisabledCanvas = notice->ref();
}

}  // namespace

// The rail on its pods with the socket of its light, its five cannons at rest under it.
void Boss4Templates::emblem(std::vector<kv::Shape>& out) {
    // Pods, rail, socket, then cannons: a flat list has no depth, so the order stands in for the z
    // offsets the scene objects use.
    drawPods({out});
    drawRail({out});
    out.push_back(kit::placed(kv::Shape::regular(6, 0.3f, P::socket, 0).withRim(P::trim, 0.035f), {0, kRailY}, 1));
    for (int i = 0; i < Boss4::kCannons; ++i) {
        // Each cannon is drawn round its own origin in a list of its own, because the shapes must
        // be moved into place before they join the emblem. Barrels, the launcher's glow and the
        // status light are left out.
        std::vector<kv::Shape> cannon;
        if (i == Boss4::kCentre) drawLauncher({cannon});
        else drawHousing({cannon});
        // The same offset as in addCannons, with z dropped, so the emblem's cannons line up with
        // the rail as they do in the fight.
        const Vec3 at = Boss4::kRest[i] - Boss4::kWayPoint;
        for (const kv::Shape& s : cannon) out.push_back(kit::placed(s, {at.x, at.y}, 1));
    }
}

// Fields go by position: the health bar's name, an empty hook, the notice builder, the boss
// builder and the emblem.
const BossSceneParts Boss4Templates::sceneParts{kHealthBar, nullptr, addShieldsNotice, addBoss4, emblem};
