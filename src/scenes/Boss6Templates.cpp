/*
 * Builds boss 6 as a tree of scene objects: a hull in two halves, a gatling, an EMP launcher and a
 * hit area, with the escape cabin standing outside the tree. The add functions build the parts and
 * store references to them in the Boss6 component, which therefore has to be on the root before
 * they run. The outline drawing is kept apart from the objects so that the loading panel's emblem
 * can reuse it. The boss holds its shots and effects as template names, and only some of those are
 * registered here.
 */
#include "scenes/Boss6Templates.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "bosses/Boss6.h"
#include "bosses/Boss6HitArea.h"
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
using kv::Shape;
using kv::Vec2;
using kv::Vec3;
using EffectKit::child;
using EffectKit::particles;
namespace P = Palette::Boss6;

// The hull in the boss's own frame, its pivot in the middle of the seam.
constexpr float kHalfWidth = 2.6f;
constexpr float kTop = 1.6f, kBottom = -1.3f;
constexpr float kHitAreaNearer = 0.5f;   // taps reach the hit area before the cabin and the shots
// Details stack towards the viewer along negative z: a socket stands one step in front of its hull
// half, the sigil or light two steps, so neither is lost behind its socket.
constexpr float kDetailNearer = 0.03f;
constexpr Vec2 kSigilAt{0, 1.0f};
constexpr Vec2 kLightAt{0, -0.86f};
constexpr float kLauncherAt = 1.62f;     // on the back, facing away from the planet until a half turn
constexpr float kCabinRadius = 0.55f;
// The gatling: a housing over six barrels, its muzzle under their ends.
constexpr float kHousingHalf = 0.42f;
constexpr float kBarrelLength = 0.62f;
constexpr float kBarrelRing = 0.15f;
constexpr int kBarrels = 6;
// 0.42 + 0.62 + 0.1 = 1.14 below the gun's pivot, so the muzzle sits 0.1 past the barrel ends and
// follows along when either length is changed.
constexpr float kMuzzleBelow = kHousingHalf + kBarrelLength + 0.1f;

void carried(kv::Object& root, const char* clip) { EffectKit::carriedSound(root, kv::Runtime::effects().effect(clip)); }

// ------------------------------------------------------------------ the gatling's look

// The gatling turns about its vertical axis; seen from the front a turned
// picture would only squash. This part of it faces the screen whatever the
// turn and draws the six barrels going round instead, the far ones darker.
class GatlingBarrels : public kv::Component {
public:
    // Redraws the cluster from the gun's current rotation on each update. It keeps no angle of its
    // own, so whatever turns the gun also turns the barrels. Without a parent or a renderer there
    // is nothing to draw and it returns early.
    void update() override {
        kv::Object* gun = object().parent();
        if (!gun) return;
        const Quat q = gun->localRotation();
        setLocalFacing(q);
        // Holds for a gun turned about its y axis alone, where y is the sine and w the cosine of
        // half the angle. A quarter turn has both at about 0.707, atan2 gives 45 degrees, and
        // doubling gives 90. A tilt about another axis would make this angle wrong.
        const float spin = 2 * std::atan2(q.y, q.w);
        auto* art = object().get<kv::ShapeRenderer>();
        if (!art) return;
        // The list is rebuilt from nothing each time; without the clear, nine more shapes
        // (backing, six barrels, two collars) would pile up on every update.
        art->shapes.clear();
        struct Barrel {
            float x, depth;
        };
        std::vector<Barrel> barrels;
        for (int k = 0; k < kBarrels; ++k) {
            // The barrels stand 60 degrees apart on the ring. With spin 0, barrel 0 is in front at
            // x 0 and depth 1, barrel 1 at x 0.13 and depth 0.5, barrel 2 at the same x but depth
            // -0.5, hidden behind barrel 1.
            const float a = spin + 2 * kv::kPi * static_cast<float>(k) / kBarrels;
            barrels.push_back({kBarrelRing * std::sin(a), std::cos(a)});
        }
        // Later shapes cover earlier ones, so the farthest barrel goes first. Barrels of equal
        // depth lie on opposite sides of the axis and do not overlap, so their order does not
        // matter.
        std::sort(barrels.begin(), barrels.end(), [](const Barrel& l, const Barrel& r) { return l.depth < r.depth; });
        const float mid = -kHousingHalf - kBarrelLength / 2;
        art->add(Shape::rect({2 * kBarrelRing + 0.16f, kBarrelLength}, P::hullDark, {0, mid}, 0.05f));
        for (const Barrel& b : barrels) {
            // Maps depth -1 to 1 onto brightness 0.45 to 1: the rearmost barrel keeps some light
            // and stays visible against the dark backing, and one at depth 0 gets 0.725.
            const float lit = 0.45f + 0.55f * (b.depth + 1) / 2;
            const kv::Color c{kv::lerp(P::hullDark.r, P::hullLit.r, lit), kv::lerp(P::hullDark.g, P::hullLit.g, lit),
                              kv::lerp(P::hullDark.b, P::hullLit.b, lit), 1};
            art->add(Shape::rect({0.075f, kBarrelLength}, c, {b.x, mid}, 0.03f)).withRim(P::panelLine, 0.012f);
        }
        art->add(Shape::rect({2 * kBarrelRing + 0.22f, 0.09f}, P::trimDark, {0, -kHousingHalf - kBarrelLength + 0.02f}, 0.03f))
            .withRim(P::trim, 0.02f);
        art->add(Shape::rect({2 * kBarrelRing + 0.22f, 0.09f}, P::trimDark, {0, -kHousingHalf - 0.05f}, 0.03f));
    }

private:
    // Undo the gun's own turn, so this part keeps the hull's facing.
    void setLocalFacing(Quat gunTurn) { object().setLocalRotation(gunTurn.conjugate()); }
};

// The housing, drawn on a part that keeps facing the screen like the barrels.
class FacesScreen : public kv::Component {
public:
    // Cancels only the gun's own local rotation. A turn of the whole boss still carries the
    // housing along with the hull.
    void update() override {
        if (kv::Object* gun = object().parent()) object().setLocalRotation(gun->localRotation().conjugate());
    }
};

void addGatling(kv::Object& boss, Boss6& b) {
    auto& gun = child(boss, Boss6Templates::kGatling, Boss6::kGunStowed);
    auto& housing = child(gun, "Housing");
    housing.add<FacesScreen>();
    auto& art = housing.add<kv::ShapeRenderer>();
    art.add(Shape::polygon({{-0.38f, kHousingHalf}, {0.38f, kHousingHalf}, {0.34f, -kHousingHalf}, {-0.34f, -kHousingHalf}}, P::hull))
        .withRim(P::trim, 0.03f);
    art.add(Shape::rect({0.5f, 0.12f}, P::hullDark, {0, 0.1f}, 0.03f));
    art.add(Shape::circle(0.07f, P::laser, {0, -0.16f})).withGlow(P::laser.withAlpha(0.6f), 0.07f).asLight();
    auto& barrels = child(gun, "Barrels", {0, 0, 0.01f});
    barrels.add<kv::ShapeRenderer>();
    barrels.add<GatlingBarrels>();
    // The muzzle hangs on the gun itself, on its vertical axis, so the spin turns it without
    // moving it sideways. The housing and barrels undo that spin, so a muzzle under either of them
    // would not turn with the gun.
    auto& muzzle = child(gun, Boss6Templates::kMuzzle, {0, -kMuzzleBelow, 0});
    b.c1 = gun.ref();
    b.b1 = muzzle.ref();
}

// ------------------------------------------------------------------ the hull

std::vector<Vec2> mirrored(std::vector<Vec2> right) {
    // Takes the right half of an outline from one end of the centre line to the other and walks
    // back up the left side with x negated. Points at x 0 are not repeated, so the six points of
    // the upper back, one of them on the axis, become eleven.
    std::vector<Vec2> all = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x != 0) all.push_back({-it->x, it->y});
    return all;
}

void drawUpperHalf(EffectKit::ShapeList art) {
    // Swept fins behind the hull, then the arched back with its thrusters.
    for (float s : {-1.f, 1.f})
        art.add(Shape::polygon({{s * 2.2f, 0.05f}, {s * 3.15f, 0.95f}, {s * 2.95f, 0.2f}, {s * 2.6f, 0.02f}}, P::hullDark))
            .withRim(P::trimDark, 0.03f);
    // The flat underside closes at y 0.02 and the keel's top at -0.02, leaving a narrow gap that
    // the seam line covers while the hull is closed.
    auto back = mirrored({{0, kTop}, {0.5f, kTop}, {1.15f, 1.25f}, {1.75f, 0.72f}, {2.45f, 0.36f}, {kHalfWidth, 0.02f}});
    art.add(Shape::polygon(back, P::hull)).withRim(P::trim, 0.045f).withGlow(P::trim.withAlpha(0.22f), 0.12f);
    art.add(Shape::polygon(mirrored({{0, 1.38f}, {0.42f, 1.38f}, {0.95f, 1.08f}, {1.5f, 0.62f}, {0.9f, 0.5f}, {0.0f, 0.5f}}), P::hullLit));
    for (float s : {-1.f, 1.f}) {
        art.add(Shape::line({{s * 1.2f, 0.2f}, {s * 1.9f, 0.5f}}, 0.03f, P::panelLine));
        art.add(Shape::line({{s * 0.75f, 0.2f}, {s * 1.1f, 1.1f}}, 0.03f, P::panelLine));
        // The thrusters on its back, glowing from the flight in.
        art.add(Shape::rect({0.36f, 0.2f}, P::hullDark, {s * 0.9f, 1.3f}, 0.05f)).withRim(P::trimDark, 0.02f);
        art.add(Shape::circle(0.09f, P::engine, {s * 0.9f, 1.34f})).withGlow(P::engine.withAlpha(0.55f), 0.12f).asLight();
    }
    // The EMP launcher's mouth on the back.
    art.add(Shape::rect({0.62f, 0.16f}, P::hullDark, {0, kTop - 0.02f}, 0.05f)).withRim(P::trim, 0.025f);
    art.add(Shape::circle(0.08f, Palette::Boss4::emp, {0, kTop})).withGlow(Palette::Boss4::emp.withAlpha(0.6f), 0.1f).asLight();
}

void addUpperHalf(kv::Object& boss, Boss6& b) {
    auto& half = child(boss, Boss6Templates::kUpperHalf);
    // The list refers to the renderer's own shapes, so the drawing lands there directly. The half
    // keeps its origin on the seam, and its details are children that move with it when it is
    // shifted.
    drawUpperHalf({half.add<kv::ShapeRenderer>().shapes});
    // The emblem: a socket, and the sigil that wears the health colour.
    auto& socket = child(half, "Socket", {kSigilAt.x, kSigilAt.y, -kDetailNearer});
    socket.add<kv::ShapeRenderer>().add(Shape::regular(6, 0.34f, P::socket, 0)).withRim(P::trimDark, 0.03f);
    auto& sigil = child(half, Boss6Templates::kSigil, {kSigilAt.x, kSigilAt.y, -2 * kDetailNearer});
    auto& mark = sigil.add<kv::ShapeRenderer>();
    mark.add(Shape::regular(3, 0.24f, Palette::white, -90)).withGlow(Palette::white.withAlpha(0.35f), 0.06f);
    mark.add(Shape::regular(3, 0.11f, P::socket, -90));
    mark.add(Shape::ring(0.25f, 0.29f, Palette::white)).asArc(-30, 240);
    // The mark is drawn in white and coloured through its renderer, so a new health band needs
    // only this one value changed. The socket is a separate object and keeps its own colour.
    mark.color = Boss6::bandColour(Boss6::kFullHealth);
    b.sigil = mark.ref<kv::ShapeRenderer>();
    b.bodyUp = half.ref();
}

void drawLowerHalf(EffectKit::ShapeList art) {
    auto keel = mirrored({{0, kBottom}, {0.75f, kBottom}, {1.35f, -0.76f}, {2.15f, -0.44f}, {kHalfWidth, -0.02f}});
    art.add(Shape::polygon(keel, P::hull)).withRim(P::trim, 0.045f).withGlow(P::trim.withAlpha(0.22f), 0.12f);
    art.add(Shape::polygon(mirrored({{0, -0.5f}, {1.2f, -0.5f}, {0.7f, -1.05f}, {0, -1.05f}}), P::hullDark));
    // The belly's hatch, where the gatling comes down.
    art.add(Shape::rect({1.0f, 0.14f}, P::socket, {0, kBottom + 0.06f}, 0.04f)).withRim(P::trimDark, 0.025f);
    for (float s : {-1.f, 1.f}) {
        art.add(Shape::line({{s * 1.35f, -0.72f}, {s * 1.55f, -0.08f}}, 0.03f, P::panelLine));
        art.add(Shape::line({{s * 1.9f, -0.4f}, {s * 2.1f, -0.06f}}, 0.03f, P::panelLine));
        art.add(Shape::circle(0.05f, P::trim, {s * 2.2f, -0.2f})).asLight();
    }
    // The seam the two halves part along.
    art.add(Shape::line({{-kHalfWidth + 0.1f, 0}, {kHalfWidth - 0.1f, 0}}, 0.035f, P::trim)).withGlow(P::trim.withAlpha(0.4f), 0.05f);
}

void addLowerHalf(kv::Object& boss, Boss6& b) {
    auto& half = child(boss, Boss6Templates::kLowerHalf);
    drawLowerHalf({half.add<kv::ShapeRenderer>().shapes});
    // The status light under the cabin, hidden until the attack.
    auto& socket = child(half, "LightSocket", {kLightAt.x, kLightAt.y, -kDetailNearer});
    socket.add<kv::ShapeRenderer>().add(Shape::circle(0.19f, P::socket)).withRim(P::trimDark, 0.03f);
    // The light is its own object beside its socket, so hiding it leaves the empty socket on the
    // hull. Both ride on the lower half.
    auto& light = child(half, Boss6Templates::kLight, {kLightAt.x, kLightAt.y, -2 * kDetailNearer});
    auto& glow = light.add<kv::ShapeRenderer>();
    glow.add(Shape::radialGradient(0.4f, Palette::white.withAlpha(0.5f), Palette::white.withAlpha(0))).asLight();
    glow.add(Shape::circle(0.13f, Palette::white)).withGlow(Palette::white.withAlpha(0.6f), 0.1f).asLight();
    glow.add(Shape::circle(0.05f, Palette::white, {-0.03f, 0.04f}));
    glow.color = Boss6::bandColour(Boss6::kFullHealth);
    light.add<kv::Animator>().addState("Glow", kv::Animator::Effect::Pulse).amount = 0.12f;
    b.bossLight = glow.ref<kv::ShapeRenderer>();
    b.lightObject = light.ref();
    b.bodyDown = half.ref();
}

void addHitArea(kv::Object& boss, Boss6& b) {
    // Hangs on the root, not on a half, so the box stays put when the halves move. It is centred
    // at y 0.15 with half extents 2.6 by 1.45; the fins reach out to x 3.15 and their tips lie
    // outside it.
    auto& area = child(boss, Boss6Templates::kHitArea, {0, (kTop + kBottom) / 2, -kHitAreaNearer});
    area.tag = tag::Boss;
    area.layer = layer::Boss;
    kv::ColliderDef box;
    box.name = "Boss6";
    box.kind = kv::ShapeKind::Box;
    box.halfExtents = {kHalfWidth, (kTop - kBottom) / 2};
    area.addCollider(box);
    auto& col = area.add<Boss6HitArea>();
    col.boss = b.ref<Boss6>();
    col.purpleHitParticles = templates::BossHitParticles;
    col.tapSpark = templates::TapSpark;
    b.col = area.ref();
}

// ------------------------------------------------------------------ the escape cabin

kv::Object& addCabin(kv::Runtime& rt, Vec3 at) {
    // Created as an object of its own, so it does not follow the boss's movement or turns. For the
    // same reason it inherits no scale and must be given the boss's scale here to match.
    auto& cabin = rt.create(Boss6Templates::kCabin);
    cabin.setPosition({at.x, at.y, Boss6::kCabinZ});
    cabin.setLocalScale(Vec3::one() * Boss6Templates::kScale);
    auto& art = cabin.add<kv::ShapeRenderer>();
    const float r = kCabinRadius;
    art.add(Shape::circle(r + 0.1f, P::hullDark)).withRim(P::trim, 0.05f);
    art.add(Shape::circle(r - 0.04f, P::glassDark));
    art.add(Shape::radialGradient(r - 0.04f, P::glass.withAlpha(0.55f), P::glass.withAlpha(0.08f), {-0.1f, 0.12f})).asLight();
    // The pilot, a shadow behind the glass.
    art.add(Shape::circle(0.13f, P::socket, {0, 0.08f}));
    art.add(Shape::polygon({{-0.26f, -0.3f}, {0.26f, -0.3f}, {0.16f, -0.04f}, {-0.16f, -0.04f}}, P::socket));
    art.add(Shape::ring(r - 0.12f, r - 0.07f, Palette::white.withAlpha(0.55f))).asArc(100, 70).asLight();
    for (float s : {-1.f, 1.f})
        art.add(Shape::rect({0.12f, 0.34f}, P::hull, {s * (r + 0.12f), -0.05f}, 0.04f)).withRim(P::trimDark, 0.02f);
    // Its own thruster under it, lit for the flight out.
    auto& flame = child(cabin, Boss6::kCabinThruster, {0, -r - 0.05f, 0.02f});
    particles(flame, EffectKit::exhaust(40, 14, 1.2f, 2.2f, 0.06f, 0.14f));
    // The flame starts switched off and is named by Boss6's constant; the cabin shows no exhaust
    // until it is activated.
    flame.setActive(false);
    return cabin;
}

// ------------------------------------------------------------------ the end

void buildExplosion(kv::Object& root) {
    // Designated initialisers must stay in the order the fields are declared, and fields left out
    // keep their defaults.
    EffectKit::hullBlast(root, {.hull = P::hull, .trim = P::trim, .accent = P::glass, .accentName = "Glass",
                                .plates = 34, .fire = 30, .sparks = 34, .accents = 16, .shockScale = 4.6f,
                                .shockSeconds = 1.4});
}

}  // namespace

Boss6& Boss6Templates::addBoss(kv::Runtime& rt, Vec3 at) {
    auto& root = rt.create(kBoss);
    root.setPosition(at);
    root.setLocalScale(Vec3::one() * kScale);
    auto& boss = root.add<Boss6>();
    boss.boss6 = root.ref();
    addGatling(root, boss);
    addUpperHalf(root, boss);
    addLowerHalf(root, boss);
    addHitArea(root, boss);
    // The launcher faces away from the planet: after a half turn its charge leaves straight down at it.
    auto& launcher = child(root, kLauncher, {0, kLauncherAt, -kDetailNearer});
    // Turns the launcher's down to point up. When the boss makes a half turn, the launcher goes
    // from y 1.62 to -1.62 and its down points down the screen again.
    launcher.setLocalRotation(Quat::zRotation(180));
    boss.b2 = launcher.ref();
    boss.escapeCabin = addCabin(rt, at).ref();
    boss.bossGreenLaser = templates::GreenCapsuleLaser;
    boss.bossGreenLaserSound = templates::SmallLaserSound;
    // The charge is boss 4's template and is not registered by this class's registerAll, so boss
    // 4's templates have to be registered too before it is launched.
    boss.EMP = templates::Boss4EMP;
    boss.bossTurnSound = templates::Boss6TurnSound;
    boss.gatlingTurnSound = templates::Boss6GatlingSound;
    boss.destructionParticles = templates::Boss6Explosion;
    // The bar has to be in the scene before this call. If it is not found, the boss is still
    // built, but its health image and canvas references are left unset here.
    if (kv::Object* bar = rt.findByName(kHealthBar)) {
        if (auto* image = bar->get<kv::Image>()) boss.imageHealth = image->ref<kv::Image>();
        if (kv::Object* track = bar->parent()) boss.canvasHealth = track->ref();
    }
    return boss;
}

void Boss6Templates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::Boss6TurnSound, [](kv::Object& o) { carried(o, "rotacion"); });
    rt.registerTemplate(templates::Boss6GatlingSound, [](kv::Object& o) { carried(o, "boss6GatlingSpin"); });
    rt.registerTemplate(templates::Boss6Explosion, buildExplosion);
}

// ------------------------------------------------------------------ the boss level

namespace {
void addBoss6(kv::Runtime& rt, const BossDef& def, kv::Object* caption, kv::Object*) {
    Boss6& boss = Boss6Templates::addBoss(rt, def.entersAt);
    if (caption) boss.openingCaption = caption->ref();
    // addBoss is told only where the boss enters; the place where it fights comes from the boss
    // table and is set here, after the boss exists.
    boss.bossWayPoint = def.fightsAt;
}
}  // namespace

// Both halves closed, the sigil in its socket.
void Boss6Templates::emblem(std::vector<kv::Shape>& out) {
    // The same outlines as in the scene, added to the caller's list without clearing it. The lower
    // half goes second, so the seam line lies over both.
    drawUpperHalf({out});
    drawLowerHalf({out});
    // In the scene the socket and sigil are separate objects, so the hull drawing lacks them and
    // they are added by hand. With no renderer colour to tint it, the triangle takes the
    // full-health colour directly.
    out.push_back(kit::placed(Shape::regular(6, 0.34f, P::socket, 0).withRim(P::trimDark, 0.03f), kSigilAt, 1));
    out.push_back(kit::placed(Shape::regular(3, 0.24f, Boss6::bandColour(Boss6::kFullHealth), -90), kSigilAt, 1));
}

// Filled by position, so the values must follow the field order of BossSceneParts.
const BossSceneParts Boss6Templates::sceneParts{kHealthBar, nullptr, nullptr, addBoss6, emblem};
