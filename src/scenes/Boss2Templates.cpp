/*
 * Builds the crystal station and what belongs to its fight, and registers each builder under its
 * template name. The station is a nest of objects: a root with the logic, a fixed lean inside it,
 * and a spinning body that carries the faces, the ring, the hum and four interchangeable cores.
 * Its hit part and pulling ring are spawned as objects of their own while the station is being
 * built, so their templates must be registered before it is spawned. The marks and launch points
 * are found by name at the same moment and must exist by then too; the last part of the code
 * creates them for the boss level.
 */
#include "scenes/Boss2Templates.h"
#include <array>
#include <cmath>
#include <string>
#include <vector>
#include "audio/PlaybackChannel.h"
#include "bosses/Boss2.h"
#include "bosses/Boss2HitArea.h"
#include "bosses/Boss2Spawner.h"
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

using kv::Color;
using kv::ParticleSettings;
using kv::Vec2;
using EffectKit::carriedSound;
using EffectKit::child;
using EffectKit::particles;

// The axis the faces and core discs are set round, which is also the body's own vertical.
const kv::Vec3 kUp{0, 1, 0};
// The axis from left to right: turning about it leans the station and lays its ring flat.
const kv::Vec3 kAcross{1, 0, 0};
// The station's faces stand at these angles about its vertical axis: as it
// spins, one narrows while the next widens.
constexpr float kFaceAngles[] = {0, 60, 120};
// The ring and the pulling zone sit behind the body, so taps reach the hit part.
constexpr float kBehind = 2.f;
// Sets the length of the hum clip only. The phases it has to cover are timed elsewhere, so
// lengthening one of them means checking this too.
constexpr double kHumSeconds = 15;  // the spin-up, the ram and the exit

// Drawn in the screen's plane whatever rotation it was spawned with.
class FacesThePlayer : public kv::Component {
public:
    // Runs once, on waking, and sets the object's own rotation rather than the one relative to its
    // parent, which cancels whatever turn the parent had then. It does not follow turns made
    // later.
    void awake() override { object().setRotation({}); }
};

// A face of the crystal: a long bipyramid's outline with its facet edges.
void drawFace(EffectKit::ShapeList art, float shade) {
    // The corners go clockwise from the top, mirrored left and right: the widest place is 1.12
    // either side at y 0.12, and the upper point is a little longer than the lower.
    const std::vector<Vec2> outline = {{0, 1.55f},   {0.5f, 0.78f},  {1.12f, 0.12f}, {0.72f, -0.78f},
                                       {0, -1.42f},  {-0.72f, -0.78f}, {-1.12f, 0.12f}, {-0.5f, 0.78f}};
    // A shade of 1 is the brightest face, lower values are darker. The fill is partly transparent,
    // so the faces crossing behind and the core in the middle still show.
    art.add(kv::Shape::polygon(outline, kit::darker(Palette::Boss2::hull, shade).withAlpha(0.78f)))
        .withRim(Palette::Boss2::rim.withAlpha(0.85f), 0.03f)
        .withGlow(Palette::Boss2::glow.withAlpha(0.3f), 0.14f);
    const Color edge = Palette::Boss2::facet.withAlpha(0.7f);
    // The waist runs between the two widest corners and dips to y 0.05 at x -0.36 and 0.36, the
    // inner points the other facet edges meet at.
    art.add(kv::Shape::line({{-1.12f, 0.12f}, {-0.36f, 0.05f}, {0.36f, 0.05f}, {1.12f, 0.12f}}, 0.022f, edge));
    for (float x : {-0.36f, 0.36f}) {
        // One long edge on each side from the top point to the bottom point, bending at the
        // waist's inner point.
        art.add(kv::Shape::line({{0, 1.55f}, {x, 0.05f}, {0, -1.42f}}, 0.02f, edge));
        // Joins the outline's shoulder to the inner point: 0.36 * 1.4 is 0.504, which lands on the
        // corner at x 0.5. Moving that corner means changing this factor.
        art.add(kv::Shape::line({{x * 1.4f, 0.78f}, {x, 0.05f}}, 0.016f, edge));
    }
    // A faint light on the single facet at the upper right, between the top, the inner point and
    // the shoulder, so the crystal seems lit from one side.
    art.add(kv::Shape::polygon({{0, 1.55f}, {0.36f, 0.05f}, {0.5f, 0.78f}}, Palette::white.withAlpha(0.1f)));
}

void addFace(kv::Object& face, float shade) { drawFace({face.add<kv::ShapeRenderer>().shapes}, shade); }

// A core look: a disc at each of the faces' angles, so it stays round while
// the station spins, and a glow about it.
kv::Object& addCore(kv::Object& body, const char* name, Color colour) {
    // A flat disc turned by an angle looks narrower by the cosine of it. With discs every 60
    // degrees one of them is never more than 30 degrees from facing the player, so the core keeps
    // at least 0.87 of its width at any point of the spin.
    auto& core = child(body, name);
    for (float angle : kFaceAngles) {
        auto& disc = child(core, "Disc");
        disc.setLocalRotation(kv::Quat::axisAngle(kUp, angle));
        auto& art = disc.add<kv::ShapeRenderer>();
        art.add(kv::Shape::circle(0.34f, kit::darker(colour, 0.75f)))
            .withRim(kit::lighter(colour, 0.5f), 0.025f)
            .withGlow(colour.withAlpha(0.35f), 0.12f);
        art.add(kv::Shape::circle(0.16f, kit::lighter(colour, 0.6f))).asLight();
    }
    auto& heart = child(core, "Glow", {0, 0, -0.02f});
    heart.add<kv::ShapeRenderer>().add(kv::Shape::radialGradient(0.9f, colour.withAlpha(0.35f), colour.withAlpha(0))).asLight();
    // The animator sits on the parent of the discs and the glow, so they beat together. The core
    // is returned so the caller can keep a reference for switching it on and off.
    core.add<kv::Animator>().addState("Throb", kv::Animator::Effect::Pulse).amount = 0.18f;
    return core;
}

// The station's ring round its middle, lying flat: the lean shows it as an
// ellipse, and its lights run round as the station spins.
void addStationRing(kv::Object& body) {
    auto& ring = child(body, "Ring");
    // Turned a quarter about the left-right axis, the ring would be seen exactly edge-on and
    // shrink to a line; the lean of the parent is what opens it. At a lean of 30 degrees, for
    // example, it would look half as high as it is wide.
    ring.setLocalRotation(kv::Quat::axisAngle(kAcross, 90));
    auto& art = ring.add<kv::ShapeRenderer>();
    art.add(kv::Shape::ring(1.38f, 1.52f, Palette::Boss2::hullDark)).withRim(Palette::Boss2::facet, 0.02f);
    art.add(kv::Shape::ring(1.52f, 1.56f, Palette::Boss2::rim.withAlpha(0.6f))).asLight();
    for (int i = 0; i < 8; ++i) {
        // Eight lights 45 degrees apart on radius 1.45, the middle of the band from 1.38 to 1.52.
        // The two colours alternate, which makes the turning visible; an even count is needed for
        // that to work out all the way round.
        float a = static_cast<float>(i) * 45 * kv::kDegToRad;
        Color c = i % 2 ? Palette::Boss2::pull : Palette::Boss2::rim;
        art.add(kv::Shape::circle(0.07f, c, {1.45f * std::cos(a), 1.45f * std::sin(a)})).withGlow(c.withAlpha(0.7f), 0.08f).asLight();
    }
}

// The clip is rendered on the first call and then shared. Its pitch sweep is set to 8 s of the 15,
// and the decay is far longer than the clip, so the hum does not die away before the end.
std::shared_ptr<const kv::AudioClip> chargeClip() {
    // A hum that climbs with the spin, and a grinding under it.
    static const auto clip = kv::SoundSynth::render({
        .name = "boss2Charge", .duration = static_cast<float>(kHumSeconds), .gain = 0.45f, .wave = kv::Waveform::Triangle,
        .toneLevel = 0.8f, .freq = 55.f, .sweep = 5.f, .sweepTime = 8.f, .partialRatio = 1.5f, .partialLevel = 0.35f,
        .vibratoRate = 5.f, .vibratoDepth = 0.02f, .tremoloRate = 9.f, .tremoloDepth = 0.35f, .attack = 1.f,
        .decay = 100.f, .noiseLevel = 0.2f, .noiseMode = kv::FilterMode::Bandpass, .noiseCutoff = 300.f,
        .noiseCutoffEnd = 2500.f, .noiseDecay = 100.f, .lowpass = 3500.f
    });
    return clip;
}

// Also rendered once and shared. Unlike the hum it is meant to ring out: the decay of 0.45 s lets
// it fall well within its 1.1 s.
std::shared_ptr<const kv::AudioClip> turnClip() {
    // A glassy swish as the faces come round.
    static const auto clip = kv::SoundSynth::render({
        .name = "boss2Turn", .duration = 1.1f, .gain = 0.5f, .wave = kv::Waveform::Sine, .toneLevel = 0.6f,
        .freq = 660.f, .sweep = 1.5f, .sweepTime = 0.9f, .fmRatio = 2.76f, .fmIndex = 1.2f, .attack = 0.08f,
        .decay = 0.45f, .noiseLevel = 0.4f, .noiseMode = kv::FilterMode::Bandpass, .noiseCutoff = 1500.f,
        .noiseCutoffEnd = 5000.f, .noiseDecay = 0.35f
    });
    return clip;
}

// ------------------------------------------------------------------ the station

kv::Ref<kv::Object> named(kv::Runtime& rt, const std::string& name) {
    // An object that is not in the scene gives an empty reference instead of stopping the build.
    kv::Object* o = rt.findByName(name);
    return o ? o->ref() : kv::Ref<kv::Object>{};
}

void buildBoss2(kv::Object& root) {
    kv::Runtime& rt = root.runtime();
    // The lean is the outer object and the spin belongs to the inner one, so the body turns about
    // its own tilted axis and the tilt stays the same. With both on one object each turn would
    // have to be combined with the lean again.
    auto& lean = child(root, "Lean");
    lean.setLocalRotation(kv::Quat::axisAngle(kAcross, -Boss2Templates::kTiltDegrees));
    auto& body = child(lean, "Body");
    auto& halo = child(body, "Halo", {0, 0, 0.3f});
    halo.add<kv::ShapeRenderer>()
        .add(kv::Shape::radialGradient(2.1f, Palette::Boss2::glow.withAlpha(0.28f), Palette::Boss2::glow.withAlpha(0)))
        .asLight();
    // The three faces get shades 1, 0.88 and 0.76, so they can be told apart while they pass each
    // other.
    for (std::size_t i = 0; i < std::size(kFaceAngles); ++i) {
        auto& face = child(body, "Face");
        face.setLocalRotation(kv::Quat::axisAngle(kUp, kFaceAngles[i]));
        addFace(face, 1.f - 0.12f * static_cast<float>(i));
    }
    addStationRing(body);

    auto& b = root.add<Boss2>();
    // The component is given the body, not the root, as its boss: that is the object whose turning
    // leaves the lean alone.
    b.boss = body.ref();
    // All four cores are built now, in the same place, and the three for the damaged station are
    // switched off below. Showing damage then takes only a change of which one is active; two
    // active at once would overlap.
    b.interior = addCore(body, "Interior", Palette::Health::healthy).ref();
    b.interiorA = addCore(body, "InteriorA", Palette::Health::wounded).ref();
    b.interiorN = addCore(body, "InteriorN", Palette::Health::bossHurt).ref();
    b.interiorR = addCore(body, "InteriorR", Palette::Health::critical).ref();
    for (auto* look : {&b.interiorA, &b.interiorN, &b.interiorR}) kv::setActive(*look, false);

    // The hum has its channel on the body and is handed over as a component reference, so the
    // logic can control it while it sounds. The turn sound is instead a template, spawned anew for
    // each use.
    auto& hum = child(body, "ChargeHum").add<PlaybackChannel>();
    hum.setClip(chargeClip());
    b.bossChargeSound = hum.ref<PlaybackChannel>();

    // The hit part and the ring follow the body without turning with it.
    b.col2D = rt.spawn(templates::Boss2HitPart, {});
    // The hit part's own builder cannot know which station it belongs to, so the link back is set
    // here, after the spawn. Spawning has already run that builder, which is why the component can
    // be looked up straight away.
    if (kv::Object* hit = b.col2D.get())
        if (auto* col = hit->get<Boss2HitArea>()) col->boss = b.ref<Boss2>();
    b.outerRing = rt.spawn(templates::Boss2Ring, {});

    b.bossWayPoint = named(rt, Boss2Templates::kWayPoint);
    b.bossTarget = named(rt, Boss2Templates::kTarget);
    // One entry is added for each launch point, even an empty one, so an index in the list always
    // matches the number in the name. The names must be put together exactly as in addBoss2Marks.
    for (int i = 0; i < Boss2Templates::kLaunchPoints; ++i)
        b.spawnPoints.push_back(named(rt, Boss2Templates::kLaunchPoint + std::to_string(i)));
    // Without a bar, or with one that lacks an Image, the reference simply keeps its default.
    if (kv::Object* bar = rt.findByName(Boss2Templates::kHealthBar))
        if (auto* image = bar->get<kv::Image>()) b.imageHealth = image->ref<kv::Image>();
    // Template names, to be spawned later. Diamond is registered elsewhere; the other three belong
    // to registerAll below.
    b.diamond = templates::Diamond;
    b.tetFrag = templates::Boss2Fragments;
    b.destroyedParticles = templates::Boss2Explosion;
    b.turnSound = templates::Boss2TurnSound;
}

// The part of the station that takes taps and hits, a plain circle that keeps its shape while the
// crystal turns. The tag and the layer are on this object and not on the station's root, because
// this is where the collider is. The hit particles come from the boss 1 templates, which must be
// registered as well.
void buildHitPart(kv::Object& root) {
    root.tag = tag::Boss2;
    root.layer = layer::Boss;
    kv::ColliderDef hit;
    hit.name = "Boss2";
    hit.radius = Boss2Templates::kHitRadius;
    root.addCollider(hit);
    auto& col = root.add<Boss2HitArea>();
    col.purpleHitParticles = templates::BossHitParticles;
    col.tapSpark = templates::TapSpark;
}

void buildRing(kv::Object& root) {
    // Collider, tag and look share one child, so the depth offset moves them together and the root
    // stays free to be placed at the station's own depth.
    auto& zone = child(root, "Zone", {0, 0, kBehind});
    zone.tag = tag::Boss2Pull;
    kv::ColliderDef pull;
    pull.name = "Boss2Externo";
    pull.radius = Boss2Templates::kPullRadius;
    zone.addCollider(pull);
    auto& art = zone.add<kv::ShapeRenderer>();
    // The look is measured from the same radius as the collider, so the bright rim marks where the
    // pull begins even if the constant changes.
    const float r = Boss2Templates::kPullRadius;
    // Clear in the middle and strongest at the edge, so the station inside the zone is not tinted.
    art.add(kv::Shape::radialGradient(r, Palette::Boss2::pull.withAlpha(0), Palette::Boss2::pull.withAlpha(0.12f))).asLight();
    art.add(kv::Shape::ring(r - 0.03f, r, Palette::Boss2::pull.withAlpha(0.35f))).asLight();
    // Six dashes of 30 degrees, one every 60, leave gaps as long as the dashes just inside the
    // rim.
    for (int i = 0; i < 6; ++i)
        art.add(kv::Shape::ring(r - 0.18f, r - 0.13f, Palette::Boss2::pull.withAlpha(0.35f)).asArc(static_cast<float>(i) * 60, 30))
            .asLight();
    zone.add<kv::Animator>().addState("Pull", kv::Animator::Effect::Pulse).amount = 0.08f;  // gently: the zone's edge stays where it pulls
    // The dashes wind inwards, round and round.
    auto& swirl = child(zone, "Swirl", {0, 0, -0.01f});
    auto& s = swirl.add<kv::ShapeRenderer>();
    for (int i = 0; i < 3; ++i)
        s.add(kv::Shape::ring(r * 0.62f, r * 0.66f, Palette::Boss2::pull.withAlpha(0.3f)).asArc(static_cast<float>(i) * 120, 50))
            .asLight();
    root.runtime().tweens().rotateZ(swirl, -179, 2.5).setLoopPingPong();
}

// ------------------------------------------------------------------ the end

// Shards of the crystal that fly apart, tumble and fade.
void buildFragments(kv::Object& root) {
    kv::Runtime& rt = root.runtime();
    // The seed is fixed, so the station breaks the same way each time. All shards share the
    // sequence: one more draw in the loop changes every shard after it.
    kit::Dice dice(0xB0552);
    constexpr int kShards = 11;
    for (int i = 0; i < kShards; ++i) {
        auto& shard = child(root, "Shard");
        float size = kit::between(dice, 0.22f, 0.5f);
        auto& art = shard.add<kv::ShapeRenderer>();
        // A lopsided triangle, scaled by the drawn size: at 0.5 its corners are (0, 0.5), (0.225,
        // -0.3) and (-0.2, -0.15). Shards 0, 3, 6 and 9 take the shard colour, the rest the
        // hull's, and the alpha applies to both.
        art.add(kv::Shape::polygon({{0, size}, {size * 0.45f, -size * 0.6f}, {-size * 0.4f, -size * 0.3f}},
                                   (i % 3 ? Palette::Boss2::hull : Palette::Boss2::shard).withAlpha(0.85f)))
            .withRim(Palette::Boss2::rim, 0.02f)
            .withGlow(Palette::Boss2::glow.withAlpha(0.4f), 0.06f);
        // Each shard leaves within its own slot of 360 / 11, about 33 degrees, shifted by at most
        // 0.3 of it. Neighbours stay at least 13 degrees apart, so the ring of shards has no
        // clumps.
        float a = 2 * kv::kPi * (static_cast<float>(i) + kit::between(dice, -0.3f, 0.3f)) / kShards;
        float d = kit::between(dice, 1.4f, 3.2f);
        rt.tweens().moveLocal(shard, {d * std::cos(a), d * std::sin(a), 0}, 3.5).setEase(kv::Ease::OutCubic);
        // A turn about all three axes, so the flat shards narrow and widen as they tumble; a turn
        // about z alone would keep them flat to the screen.
        kv::Quat tumble = kv::Quat::euler(kit::between(dice, -170, 170), kit::between(dice, -170, 170), kit::between(dice, -170, 170));
        rt.tweens().rotate(shard, tumble, 3.5).setEase(kv::Ease::OutCubic);
        // The fade starts at 2.6 s, when the easing has already carried the shard about 98 % of
        // its way, and ends at 3.8 s, just after the motion stops at 3.5 s. Shortening the flight
        // without the delay would leave shards hanging still before they fade.
        rt.tweens().alpha(shard, 0, 1.2).setDelay(2.6);
    }
    auto dust = EffectKit::burst(40, 0.6f, 1.4f, 1.f, 4.f, 0.09f, Palette::Boss2::shard, 1.5f, 0.4f);
    dust.look = ParticleSettings::Look::Spark;
    particles(child(root, "Dust"), dust);
}

void buildExplosion(kv::Object& root) {
    // Large soft puffs that swell to 1.8 times their size, about 2.3 units, and hide the moment
    // the station is swapped for its fragments. The faster shards and the glow are separate
    // systems on children.
    auto flash = EffectKit::burst(30, 0.5f, 1.1f, 0.3f, 1.6f, 1.3f, Palette::Boss2::blast.withAlpha(0.8f), 1.5f, 0.4f);
    flash.emitRadius = 0.6f;
    flash.sizeOverLife = {{0, 0.6f}, {0.3f, 1.f}, {1, 1.8f}};
    particles(root, flash);
    auto shards = EffectKit::burst(36, 0.6f, 1.4f, 3.f, 8.f, 0.12f, Palette::Boss2::shard, 1.2f, 0.4f);
    shards.look = ParticleSettings::Look::Spark;
    particles(child(root, "Shards"), shards);
    auto embers = EffectKit::burst(24, 0.5f, 1.2f, 1.f, 4.f, 0.5f, Palette::Boss2::glow.withAlpha(0.8f), 1.5f, 0.4f);
    particles(child(root, "Glow"), embers);
    // Flat to the screen, however the station had turned and leaned when it burst.
    EffectKit::shockwave(root, 3.2f, 1.2, Palette::Boss2::rim, Palette::Boss2::pull).add<FacesThePlayer>();
}

void buildTurnSound(kv::Object& root) { carriedSound(root, turnClip()); }

}  // namespace

// The hit part and the ring are spawned from inside buildBoss2, so all of these must be in place
// before the first station appears. The order among them is free, as builders run on spawning.
void Boss2Templates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::Boss2, buildBoss2);
    rt.registerTemplate(templates::Boss2HitPart, buildHitPart);
    rt.registerTemplate(templates::Boss2Ring, buildRing);
    rt.registerTemplate(templates::Boss2Fragments, buildFragments);
    rt.registerTemplate(templates::Boss2Explosion, buildExplosion);
    rt.registerTemplate(templates::Boss2TurnSound, buildTurnSound);
}

// ------------------------------------------------------------------ the boss level

namespace {

// The station aims for the centre, not for a point on the surface as the saucer does, so its way
// leads into the planet.
constexpr kv::Vec3 kRamTarget{0, 0, 0};  // the planet's middle
// The launch points lie on an arc under the station, outside its pulling ring,
// from its lower left (the first) to its lower right (the last).
constexpr float kLaunchArc = 2.6f;
// Degrees, anticlockwise from the right, so 270 is straight down and the two ends are mirrored
// about it.
constexpr float kLaunchFromDeg = 200, kLaunchToDeg = 340;

// Must run before the station is spawned, since its builder looks all of these objects up by name.
void addBoss2Marks(kv::Runtime& rt, const BossDef& def) {
    rt.create(Boss2Templates::kWayPoint).setPosition(def.fightsAt);
    rt.create(Boss2Templates::kTarget).setPosition(kRamTarget);
    for (int i = 0; i < Boss2Templates::kLaunchPoints; ++i) {
        // Runs from 0 at the first point to 1 at the last, so both ends of the arc are used. It
        // divides by the count less one, so there must be at least two launch points.
        float t = static_cast<float>(i) / static_cast<float>(Boss2Templates::kLaunchPoints - 1);
        // From the station, the first point at 200 degrees lies at about (-2.44, -0.89) and the
        // last at 340 degrees at (2.44, -0.89). A point halfway, at 270, would be 2.6 straight
        // below.
        float a = (kLaunchFromDeg + (kLaunchToDeg - kLaunchFromDeg) * t) * kv::kDegToRad;
        rt.create(Boss2Templates::kLaunchPoint + std::to_string(i))
            .setPosition(def.fightsAt + kv::Vec3{kLaunchArc * std::cos(a), kLaunchArc * std::sin(a), 0});
    }
}

// The spawner gets the station's template name and the caption; the fourth parameter is there only
// to match the type the scene parts hold.
void addBoss2Spawner(kv::Runtime& rt, const BossDef& def, kv::Object* caption, kv::Object*) {
    BossScenes::addSpawner<Boss2Spawner>(rt, Boss2Templates::kSpawner, def, caption).boss2 = templates::Boss2;
}

}  // namespace

// The station face on, its healthy core in the middle.
void Boss2Templates::emblem(std::vector<kv::Shape>& out) {
    // One face is enough here, as the picture does not spin. The shapes are added to the caller's
    // list, which is not cleared, and the core comes after the face so that it lies on top.
    drawFace({out}, 1.f);
    const Color core = Palette::Health::healthy;
    // The same radii, rim and glow as a disc in addCore, written out again because that function
    // builds objects rather than shapes. Change both together, or the emblem and the station will
    // differ.
    out.push_back(kv::Shape::circle(0.34f, kit::darker(core, 0.75f)).withRim(kit::lighter(core, 0.5f), 0.025f).withGlow(core.withAlpha(0.35f), 0.12f));
    out.push_back(kv::Shape::circle(0.16f, kit::lighter(core, 0.6f)).asLight());
}

// The values go in by position and must keep to the field order of BossSceneParts; the null marks
// the part this boss does not supply.
const BossSceneParts Boss2Templates::sceneParts{kHealthBar, addBoss2Marks, nullptr, addBoss2Spawner, emblem};
