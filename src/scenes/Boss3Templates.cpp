/*
 * Builds the third boss from vector shapes, particles and colliders, and registers the templates
 * it launches and leaves behind. addBoss assembles the scene objects in one pass, a way point, the
 * root, the six-faced mesh, a round hit part and a hidden set of pieces, and hands the Boss3
 * component references to them. From then on BlockFace shades and hides the faces as the mesh
 * turns. Sphere, burst and explosion are build functions that fill a root object; boss and sphere
 * name them by template, so registerAll has to run before one is asked for. The level reaches
 * addBoss and emblem through sceneParts.
 */
#include "scenes/Boss3Templates.h"
#include <algorithm>
#include <array>
#include <vector>
#include "bosses/Boss3.h"
#include "bosses/Boss3HitArea.h"
#include "bosses/Boss3Sphere.h"
#include "content/BossTable.h"
#include "content/Layers.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/BossScenes.h"
#include "scenes/EffectKit.h"
#include "scenes/kit/Art.h"

namespace {

using kv::Color;
using kv::ParticleSettings;
using kv::Quat;
using kv::Vec2;
using kv::Vec3;
using EffectKit::child;
using EffectKit::particles;

constexpr float kHalf = Boss3Templates::kHalfSize;
// The hit part sits just in front of the block's centre, so a tap on the
// block reaches it before a sphere growing there.
constexpr float kHitPartNearer = 0.5f;
// A sphere is drawn in front of the block it grows out of.
constexpr float kSphereNearer = 2.2f;
// Compared with the cosine of the angle between the face's outward direction and the line to the
// camera; 0.02 is about 89 degrees, so a face seen edge on is already dropped.
constexpr float kFacingCamera = 0.02f;  // a face turned further away than this is behind the block
// Brightness of a face the light does not reach; the light can add the remaining 0.58.
constexpr float kAmbient = 0.42f;
constexpr Vec3 kLightFrom{-0.45f, 0.6f, -0.66f};  // upper left, in front

// A face of the block in world space: shaded by how it faces the light, and
// left undrawn once it has turned away from the camera.
class BlockFace : public kv::Component {
public:
    // The plate is shaded and hidden, the cores are just hidden, which is why they sit in two
    // renderers.
    kv::Ref<kv::ShapeRenderer> plate;
    kv::Ref<kv::ShapeRenderer> lights;

    // Works from the face's world rotation, so it follows any turn of the mesh above it. A face
    // square to the camera has a dot product of about 0.66 with the light and gets 0.42 + 0.58 *
    // 0.66 = 0.80; one looking right gets -0.45, which is clamped to 0 and leaves the ambient
    // 0.42.
    void update() override {
        Vec3 outward = object().rotation().rotate({0, 0, -1});
        // The camera looks along +z, so a face towards it has a negative z in its outward
        // direction.
        bool shown = -outward.z > kFacingCamera;
        Vec3 light = kLightFrom.normalized();
        float lit = std::max(0.f, outward.x * light.x + outward.y * light.y + outward.z * light.z);
        float b = kAmbient + (1 - kAmbient) * lit;
        if (kv::ShapeRenderer* p = plate.get()) {
            p->setEnabled(shown);
            p->color = {b, b, b, 1};
        }
        if (kv::ShapeRenderer* l = lights.get()) l->setEnabled(shown);
    }
};

// The six outward directions of the faces, as turns of a face that looks at the camera.
struct FaceTurn {
    // Must equal turn applied to (0, 0, -1). addFace places the face by outward while BlockFace
    // works its direction out from the rotation, so a mismatch would shade and hide a face for a
    // side it is not on.
    Vec3 outward;
    Quat turn;
};
const std::array<FaceTurn, 6> kFaces = {{
    {{0, 0, -1}, {}},
    {{0, 0, 1}, Quat::axisAngle({0, 1, 0}, 180)},
    {{1, 0, 0}, Quat::axisAngle({0, 1, 0}, -90)},
    {{-1, 0, 0}, Quat::axisAngle({0, 1, 0}, 90)},
    {{0, 1, 0}, Quat::axisAngle({1, 0, 0}, 90)},
    {{0, -1, 0}, Quat::axisAngle({1, 0, 0}, -90)},
}};

// Each face carries a different number of cores (one to six), so the turns can be followed.
std::vector<Vec2> coresOf(int n) {
    // About 0.36 from the face's middle, inside the inner panel that drawPlate ends at 0.61.
    const float d = kHalf * 0.42f;
    switch (n) {
        case 1: return {{0, 0}};
        case 2: return {{-d, d}, {d, -d}};
        case 3: return {{-d, d}, {0, 0}, {d, -d}};
        case 4: return {{-d, d}, {d, d}, {-d, -d}, {d, -d}};
        case 5: return {{-d, d}, {d, d}, {0, 0}, {-d, -d}, {d, -d}};
        // Six cores, and also the answer for any number outside one to five.
        default: return {{-d, d}, {d, d}, {-d, 0}, {d, 0}, {-d, -d}, {d, -d}};
    }
}

// Draws in the face's own flat frame, so addFace and emblem can share it. The outer plate stops at
// 0.98 of the half edge, which leaves a thin gap between neighbouring faces.
void drawPlate(EffectKit::ShapeList plate) {
    const float e = kHalf * 0.98f;
    const float in = kHalf * 0.72f;
    plate.add(kv::Shape::rect({2 * e, 2 * e}, Palette::Boss3::plate, {}, 0.05f)).withRim(Palette::Boss3::seam, 0.045f);
    plate.add(kv::Shape::rect({2 * in, 2 * in}, Palette::Boss3::plateDark, {}, 0.04f)).withRim(Palette::Boss3::panelLine, 0.03f);
    // Two passes give four corners: each s draws one end of both diagonals, from the inner panel's
    // corner to the plate's.
    for (float s : {-1.f, 1.f}) {
        plate.add(kv::Shape::line({{s * in, s * in}, {s * e, s * e}}, 0.03f, Palette::Boss3::panelLine));
        plate.add(kv::Shape::line({{s * in, -s * in}, {s * e, -s * e}}, 0.03f, Palette::Boss3::panelLine));
    }
}

// The index counts from 0 and the cores from 1, so index 4 draws five.
void drawCores(EffectKit::ShapeList lights, int index) {
    for (Vec2 c : coresOf(index + 1))
        lights.add(kv::Shape::circle(0.1f, Palette::Boss3::core, c)).withGlow(Palette::Boss3::seam.withAlpha(0.7f), 0.12f).asLight();
}

// Pushes the face half an edge out from the mesh's centre and then turns it, so the six of them
// close into a cube that tumbles when the mesh is rotated.
void addFace(kv::Object& mesh, int index) {
    const FaceTurn& f = kFaces[index];
    auto& face = child(mesh, "Face", f.outward * kHalf);
    face.setLocalRotation(f.turn);
    auto& plate = face.add<kv::ShapeRenderer>();
    drawPlate({plate.shapes});
    // The cores glow whatever the light: they are the block's own fire.
    auto& glow = child(face, "Cores", {0, 0, -0.01f});
    auto& lights = glow.add<kv::ShapeRenderer>();
    drawCores({lights.shapes}, index);
    auto& shade = face.add<BlockFace>();
    shade.plate = plate.ref<kv::ShapeRenderer>();
    shade.lights = lights.ref<kv::ShapeRenderer>();
}

kv::Object& addMesh(kv::Object& boss) {
    auto& mesh = child(boss, Boss3Templates::kMesh);
    // Starts turned a little, so the first frame already shows it as a solid.
    mesh.setLocalRotation((Quat::axisAngle({0, 1, 0}, 25) * Quat::axisAngle({1, 0, 0}, -20)).normalized());
    for (int i = 0; i < static_cast<int>(kFaces.size()); ++i) addFace(mesh, i);
    // A child of the boss and not of the mesh, so it stays flat behind the block while that
    // tumbles. At 1.7 it is further back than any corner can swing, which is 0.85 * sqrt(3) =
    // 1.47.
    auto& halo = child(boss, "Halo", {0, 0, 2 * kHalf});
    halo.add<kv::ShapeRenderer>()
        .add(kv::Shape::radialGradient(2.4f * kHalf, Palette::Boss3::seam.withAlpha(0.22f), Palette::Boss3::seam.withAlpha(0)))
        .asLight();
    halo.add<kv::Animator>().addState("Breathe", kv::Animator::Effect::Pulse).amount = 0.08f;
    return mesh;
}

// One corner of the block each: a chunk with a lit top and a dark side.
void addPieces(kv::Runtime& rt, Boss3& boss, Vec3 at) {
    // A scene object of its own, not a child of the boss, so hiding or removing the boss does not
    // take the pieces along.
    auto& pieces = rt.create(Boss3Templates::kPieces);
    pieces.setPosition(at);
    // The fixed seed gives the same chunks in every fight. The loop draws from it in sequence, so
    // one more or one fewer draw reshapes the chunks after it.
    kit::Dice dice(0xB0553);
    for (int i = 0; i < Boss3::kPieces; ++i) {
        // The bits of i choose the corner: bit 0 right or left, bit 1 up or down, bit 2 nearer or
        // further. Piece 5 (binary 101) is right, down and nearer.
        float sx = (i & 1) ? 1.f : -1.f, sy = (i & 2) ? 1.f : -1.f;
        auto& piece = child(pieces, "Piece", {sx * kHalf / 2, sy * kHalf / 2, (i & 4) ? -0.05f : 0.05f});
        // The spin goes on this child, so the Piece object given to the boss keeps a transform
        // that the tween does not touch.
        auto& spin = child(piece, "Chunk");
        auto& art = spin.add<kv::ShapeRenderer>();
        auto outline = kit::lumpy(dice, 5, kit::between(dice, 0.38f, 0.5f), 0.6f);
        art.add(kv::Shape::polygon(outline, i % 2 ? Palette::Boss3::plate : Palette::Boss3::plateDark))
            .withRim(Palette::Boss3::seam, 0.035f)
            .withGlow(Palette::Boss3::seam.withAlpha(0.35f), 0.08f);
        // Two fifths of the way from the chunk's middle to its first corner, so the ember moves
        // with the random outline.
        art.add(kv::Shape::circle(0.07f, Palette::Boss3::core, outline[0] * 0.4f)).asLight();
        rt.tweens().rotateZ(spin, kit::between(dice, -320, 320), Boss3::kPiecesSeconds).setEase(kv::Ease::OutQuad);
        boss.a[i] = piece.ref();
    }
    // Kept inactive from the start; the boss holds the reference it needs to show them.
    pieces.setActive(false);
    boss.bossPieces = pieces.ref();
}

// ------------------------------------------------------------------ the sphere

void buildSphere(kv::Object& root) {
    root.tag = tag::Enemy;
    kv::ColliderDef hull;
    hull.name = "Esfera";
    hull.radius = Boss3Templates::kSphereRadius;
    root.addCollider(hull);
    root.body().setMass(Boss3Templates::kSphereMass);

    // Just the drawing is brought forward; the collider stays on the root, in the plane where the
    // sphere moves. The 2.2 clears the block's furthest corner at 1.47.
    auto& look = child(root, "Look", {0, 0, -kSphereNearer});
    auto& art = look.add<kv::ShapeRenderer>();
    const float r = Boss3Templates::kSphereRadius;
    art.add(kv::Shape::radialGradient(r * 2.1f, Palette::Boss3::sphere.withAlpha(0.5f), Palette::Boss3::sphere.withAlpha(0))).asLight();
    art.add(kv::Shape::radialGradient(r, Palette::Boss3::sphereCore, Palette::Boss3::sphere, {-0.1f * r, 0.15f * r}))
        .withRim(Palette::Boss3::sphereRim, 0.03f);
    art.add(kv::Shape::ring(r * 0.55f, r * 0.62f, Palette::Boss3::sphereRim.withAlpha(0.6f))).asLight();
    art.add(kv::Shape::circle(r * 0.22f, Palette::white.withAlpha(0.7f), {-0.35f * r, 0.4f * r}));
    auto& pulse = look.add<kv::Animator>().addState("Throb", kv::Animator::Effect::Pulse);
    pulse.amount = 0.1f;
    pulse.period = 0.35f;
    auto embers = EffectKit::burst(0, 0.3f, 0.6f, 0.1f, 0.4f, 0.09f, Palette::Boss3::sphereRim, 1.f);
    embers.bursts.clear();
    embers.rate = 24;
    embers.emitRadius = r * 0.8f;
    particles(child(look, "Embers", {0, 0, 0.01f}), embers);

    auto& sphere = root.add<Boss3Sphere>();
    // Collider and art are already built at full size, so full size is a scale of 1.
    sphere.fullScale = 1;
    sphere.explosionParticles = templates::Boss3SphereBurst;
    sphere.explosionSound = templates::ExplosionSound;
    sphere.tapSpark = templates::TapSpark;
}

void buildSphereBurst(kv::Object& root) {
    auto sparks = EffectKit::burst(26, 0.4f, 0.8f, 1.5f, 4.5f, 0.09f, Palette::Boss3::sphereRim, 1.5f);
    sparks.look = ParticleSettings::Look::Spark;
    particles(root, sparks);
    particles(child(root, "Glow"), EffectKit::burst(8, 0.4f, 0.7f, 0.2f, 0.9f, 0.5f, Palette::Boss3::sphere.withAlpha(0.8f), 1.5f));
    EffectKit::shockwave(root, 1.2f, 0.5);
}

// ------------------------------------------------------------------ the end

void buildExplosion(kv::Object& root) {
    auto shards = EffectKit::burst(28, 0.8f, 1.6f, 2.5f, 6.5f, 0.16f, Palette::Boss3::plate, 1.f, 0.5f);
    shards.look = ParticleSettings::Look::Square;
    shards.spinMin = -400;
    shards.spinMax = 400;
    // Additive blending would turn the plate's colour into light; these have to look like solid
    // debris.
    shards.additive = false;
    particles(root, shards);
    auto fire = EffectKit::burst(24, 0.6f, 1.4f, 0.4f, 2.4f, 1.3f, Palette::Boss3::seam.withAlpha(0.85f), 1.5f, 0.4f);
    fire.emitRadius = kHalf;
    // Pairs of lifetime fraction and size factor: the fire starts at half size, is full at 30
    // percent of its life and ends at 1.8 times.
    fire.sizeOverLife = {{0, 0.5f}, {0.3f, 1.f}, {1, 1.8f}};
    particles(child(root, "Fire"), fire);
    auto sparks = EffectKit::burst(30, 0.4f, 1.f, 3.f, 8.f, 0.08f, Palette::Boss3::core, 1.5f, 0.4f);
    sparks.look = ParticleSettings::Look::Spark;
    particles(child(root, "Sparks"), sparks);
    EffectKit::shockwave(root, 3.6f, 1.3);
}

}  // namespace

// The health bar has to be in the scene already, and the returned reference is to a component
// owned by the root object created here.
Boss3& Boss3Templates::addBoss(kv::Runtime& rt, Vec3 at, Vec3 firingPosition) {
    auto& wayPoint = rt.create(kWayPoint);
    wayPoint.setPosition(firingPosition);

    auto& root = rt.create(kBoss);
    root.setPosition(at);
    kv::Object& mesh = addMesh(root);
    // Hangs on the root beside the mesh, so the tumbling does not carry it round the block.
    auto& hitPart = child(root, kHitPart, {0, 0, -kHitPartNearer});
    hitPart.tag = tag::Boss;
    hitPart.layer = layer::Boss;
    kv::ColliderDef body;
    body.name = "Boss3";
    body.kind = kv::ShapeKind::Circle;
    // 1.105, between the face's half edge (0.85) and its corner (1.20): one circle that fits every
    // turn fairly well.
    body.radius = kHalf * 1.3f;  // the block's outline as it turns
    hitPart.addCollider(body);
    auto& col = hitPart.add<Boss3HitArea>();
    col.purpleHitParticles = templates::BossHitParticles;
    col.tapSpark = templates::TapSpark;

    auto& boss = root.add<Boss3>();
    boss.boss3Mesh = mesh.ref();
    boss.boss3Col = hitPart.ref();
    // Set this late because the hit part is built before the boss component exists.
    col.boss = boss.ref<Boss3>();
    boss.sphereTemplate = templates::Boss3Sphere;
    boss.bossExplosionParts = templates::Boss3Explosion;
    boss.bossWayPoint = wayPoint.ref();
    // With no bar of that name, or a bar without an image or parent, the matching reference stays
    // unset and the boss is still built.
    if (kv::Object* bar = rt.findByName(kHealthBar)) {
        if (auto* image = bar->get<kv::Image>()) boss.imageHealth = image->ref<kv::Image>();
        if (kv::Object* track = bar->parent()) boss.canvasHealth = track->ref();
    }
    // Laid at the firing position, not at the entrance, because that is where the boss fights.
    addPieces(rt, boss, firingPosition);
    return boss;
}

void Boss3Templates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::Boss3Sphere, buildSphere);
    rt.registerTemplate(templates::Boss3SphereBurst, buildSphereBurst);
    rt.registerTemplate(templates::Boss3Explosion, buildExplosion);
}

// ------------------------------------------------------------------ the boss level

namespace {
// The last parameter is the level's notice object, which this boss has no use for; a null caption
// leaves openingCaption unset.
void addBoss3(kv::Runtime& rt, const BossDef& def, kv::Object* caption, kv::Object*) {
    Boss3& boss = Boss3Templates::addBoss(rt, def.entersAt, def.fightsAt);
    if (caption) boss.openingCaption = caption->ref();
}
}  // namespace

// The block face on, showing its five cores.
void Boss3Templates::emblem(std::vector<kv::Shape>& out) {
    // Goes in first so that the plate and cores come after it. Shapes are appended, and whatever
    // out already held is kept.
    out.push_back(kv::Shape::radialGradient(2.4f * kHalf, Palette::Boss3::seam.withAlpha(0.22f), Palette::Boss3::seam.withAlpha(0)).asLight());
    drawPlate({out});
    drawCores({out}, 4);
}

// The fields go by position; the two nulls are hooks this boss leaves empty, the second being
// where Boss 4 puts its notice.
const BossSceneParts Boss3Templates::sceneParts{kHealthBar, nullptr, nullptr, addBoss3, emblem};
