/*
 * Builds the saucer fight piece by piece in code: each build function fills one freshly spawned
 * root with shapes, colliders, animators, particles or sound, and registerAll ties it to the name
 * it is spawned by. The saucer's builder draws the hull and hands its Boss1 component references
 * into the scene and the names of the effects to spawn later. The waypoint, the target and the
 * health bar are looked up by name while the saucer is built, so they have to be in the scene
 * before it is spawned. The second half supplies the boss level with those marks, a spawner and an
 * emblem drawn by the same routine as the hull.
 */
#include "scenes/Boss1Templates.h"
#include <cmath>
#include <vector>
#include "audio/FXPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "bosses/Boss1.h"
#include "bosses/BossSpawner.h"
#include "bosses/LaserGrowth.h"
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
#include "scenes/CombatTemplates.h"
#include "scenes/EffectKit.h"
#include "scenes/kit/Art.h"

namespace {

using kv::Color;
using kv::ParticleSettings;
using kv::Vec2;
using EffectKit::carriedSound;
using EffectKit::child;
using EffectKit::particles;

// The half axes of the hull ellipse. The drawing and its panel lines use both; the collider shares
// only the width, so a wider hull widens the hit area, while a taller one needs the collider's own
// height changed as well.
constexpr float kSaucerHalfWidth = 1.4f;
constexpr float kSaucerHalfHeight = 0.32f;
// Objects with colliders sit behind the actors so taps reach the saucer.
constexpr float kBehind = 2.f;
// Effects that outlive the saucer (it may fall in the middle of a cycle) end by themselves.
constexpr float kChargeLife = 6.f;
// Must stay longer than the impact needs to be seen: the delayed destroy at the end of its builder
// cuts off whatever is still burning then.
constexpr float kImpactLife = 5.f;

// Points run from angle `from` to `to` in degrees, both ends included, so an arc has steps + 1
// points: the dome's 24 steps from 0 to 180 give 25, and closing that polygon draws its flat base.
// `steps` must be above zero because it divides.
std::vector<Vec2> ellipse(float rx, float ry, int steps, Vec2 centre = {}, float from = 0, float to = 360) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kv::kDegToRad;
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    // On a full turn the last point falls on the first one again; dropping it keeps the polygon
    // free of a zero-length edge. 40 steps then give exactly 40 corners.
    if (to - from >= 360) pts.pop_back();
    return pts;
}

// Boss bursts: a little drag, and a fade over the last 60 % of their life.
ParticleSettings burst(int count, float lifeLo, float lifeHi, float speedLo, float speedHi, float size, Color colour) {
    return EffectKit::burst(count, lifeLo, lifeHi, speedLo, speedHi, size, colour, 1.5f, 0.4f);
}

// ------------------------------------------------------------------ the saucer

void drawSaucer(EffectKit::ShapeList art) {
    // Shared by the flying saucer and the emblem, so a change here shows in both. The parts
    // overlap and are listed from the back forwards: the belly's top edge at y -0.12 lies inside
    // the hull ellipse, and the pilot comes after the dome he sits in.
    art.add(kv::Shape::radialGradient(1.7f, Palette::Boss1::laser.withAlpha(0.22f), Palette::Boss1::laser.withAlpha(0), {0, -0.45f}))
        .asLight();
    art.add(kv::Shape::polygon({{-0.95f, -0.12f}, {0.95f, -0.12f}, {0.62f, -0.46f}, {-0.62f, -0.46f}}, Palette::Boss1::hullDark))
        .withRim(Palette::Attacker::gunmetal, 0.025f);
    art.add(kv::Shape::polygon(ellipse(kSaucerHalfWidth, kSaucerHalfHeight, 40), Palette::Boss1::hull))
        .withRim(Palette::Arsenal::silver, 0.03f)
        .withGlow(Palette::hexa.withAlpha(0.35f), 0.16f);
    for (float x : {-0.98f, -0.5f, 0.f, 0.5f, 0.98f}) {
        // The ellipse's half height at this x, so that the panel lines stop short of the rim. At x
        // = 0.98 the root is about 0.71, h is 0.23 and the line ends at 0.19 above and below the
        // middle. The max keeps the root's argument from going negative should an x beyond the
        // half width be added.
        float h = kSaucerHalfHeight * std::sqrt(std::max(0.f, 1 - (x * x) / (kSaucerHalfWidth * kSaucerHalfWidth)));
        // The upper end is moved out by 4 %, so the lines fan slightly apart towards the top; the
        // one at x = 0 stays upright.
        art.add(kv::Shape::line({{x, -h * 0.85f}, {x * 1.04f, h * 0.85f}}, 0.025f, Palette::Boss1::panelLine));
    }
    art.add(kv::Shape::line({{-1.36f, 0}, {1.36f, 0}}, 0.03f, Palette::textSecondary));
    // The dome and its pilot.
    art.add(kv::Shape::polygon(ellipse(0.62f, 0.58f, 24, {0, 0.18f}, 0, 180), Palette::Attacker::ice.withAlpha(0.45f)))
        .withRim(Palette::white.withAlpha(0.8f), 0.02f)
        .withGlow(Palette::Attacker::ice.withAlpha(0.35f), 0.12f);
    art.add(kv::Shape::circle(0.17f, Palette::success, {0, 0.42f}));
    art.add(kv::Shape::polygon({{-0.2f, 0.18f}, {0.2f, 0.18f}, {0.12f, 0.3f}, {-0.12f, 0.3f}}, Palette::success));
    // The pilot's two eyes, placed evenly about the middle of the head and a little above its
    // centre.
    art.add(kv::Shape::circle(0.045f, Palette::spaceTop, {-0.07f, 0.45f}));
    art.add(kv::Shape::circle(0.045f, Palette::spaceTop, {0.07f, 0.45f}));
    art.add(kv::Shape::radialGradient(0.22f, Palette::white.withAlpha(0.45f), Palette::white.withAlpha(0), {-0.25f, 0.55f}));
    // The emitter the beam leaves from.
    art.add(kv::Shape::circle(0.16f, Palette::Boss1::laser.withAlpha(0.9f), {0, -Boss1Templates::kMuzzleBelow + 0.04f}))
        .withGlow(Palette::Boss1::laser.withAlpha(0.6f), 0.14f)
        .asLight();
}

// The lights are separate children rather than shapes of the hull, because an animator hides a
// whole object: each set needs its own to blink apart from the hull and from the other set.
void addHull(kv::Object& hull) {
    drawSaucer({hull.add<kv::ShapeRenderer>().shapes});
    // Running lights round the rim, blinking in two sets.
    for (int set = 0; set < 2; ++set) {
        // Smaller z is nearer the viewer here, so -0.01 puts the lights just in front of the hull.
        auto& lights = child(hull, set == 0 ? "LightsA" : "LightsB", {0, 0, -0.01f});
        auto& l = lights.add<kv::ShapeRenderer>();
        for (int i = set; i < 8; i += 2) {
            // Eight places 0.32 apart from -1.12 to 1.12, shared out by the loop: the first set
            // takes 0, 2, 4 and 6, the second 1, 3, 5 and 7, so the colours alternate along the
            // rim. Place 3, for example, is at x = -0.16.
            float x = -1.12f + 2.24f * static_cast<float>(i) / 7.f;
            Color c = set == 0 ? Palette::hexa : Palette::Boss1::laser;
            l.add(kv::Shape::circle(0.06f, c, {x, -0.1f})).withGlow(c.withAlpha(0.7f), 0.08f).asLight();
        }
        // Two states of 0.35 s that name each other as next, which makes an endless 0.7 s cycle.
        // The sets go through them in opposite order, so one is lit while the other is hidden.
        auto& blink = lights.add<kv::Animator>();
        kv::Animator::State on;
        // `on` is simply the state added first: for the second set it is the one named "Off", and
        // it hides the lights.
        on.name = set == 0 ? "On" : "Off";
        on.effect = set == 0 ? kv::Animator::Effect::None : kv::Animator::Effect::Hide;
        on.duration = 0.35f;
        on.next = set == 0 ? "Off" : "On";
        blink.addState(on);
        // Copied to take over the duration; the name, effect and next state must then all be
        // replaced, or the cycle would not come back to the first state.
        kv::Animator::State off = on;
        off.name = set == 0 ? "Off" : "On";
        off.effect = set == 0 ? kv::Animator::Effect::Hide : kv::Animator::Effect::None;
        off.next = on.name;
        blink.addState(off);
    }
}

// Gives an empty reference when the scene has no object of that name, so the saucer can still be
// built without its marks.
kv::Ref<kv::Object> sceneObject(kv::Runtime& rt, const char* name) {
    kv::Object* o = rt.findByName(name);
    return o ? o->ref() : kv::Ref<kv::Object>{};
}

// The root carries the tag, the layer, the collider and the logic, and the visible hull hangs
// below it as a child. That lets the look move on its own without dragging the hit area along.
void buildBoss1(kv::Object& root) {
    kv::Runtime& rt = root.runtime();
    root.tag = tag::Boss;
    root.layer = layer::Boss;
    kv::ColliderDef hull;
    hull.name = "Boss1";
    hull.kind = kv::ShapeKind::Polygon;
    // Taller than the drawn hull: it reaches from y -0.45 to 0.55 and so takes in the belly and
    // the lower part of the dome, where the hull itself is only 0.32 high either way. 16 corners
    // are enough for hits.
    hull.points = ellipse(kSaucerHalfWidth, 0.5f, 16, {0, 0.05f});
    root.addCollider(hull);

    auto& look = child(root, "Hull");
    addHull(look);
    // Only the look bobs, up 0.08 and back in 1.3 s each way. On the root this tween would compete
    // with whatever moves the saucer and would shift the collider too.
    rt.tweens().moveLocal(look, {0, 0.08f, 0}, 1.3).setLoopPingPong();
    // The muzzle hangs on the root and not on the bobbing hull, so effects placed there keep a
    // steady height and the beam's length goes on matching the distance to the surface.
    auto& barrel = child(root, "Barrel", {0, -Boss1Templates::kMuzzleBelow, 0});

    auto& b = root.add<Boss1>();
    b.boss = root.ref();
    b.bossBarrel = barrel.ref();
    // Both marks come from addBoss1Marks. They are looked up only once, here, so marks created
    // after the saucer would not be picked up.
    b.bossWayPoint = sceneObject(rt, Boss1Templates::kWayPoint);
    b.bossTarget = sceneObject(rt, Boss1Templates::kTarget);
    // The bar is optional: when the object is absent or has no Image, the reference is left as it
    // was and the rest of the saucer is built all the same.
    if (kv::Object* bar = rt.findByName(Boss1Templates::kHealthBar))
        if (auto* image = bar->get<kv::Image>()) b.imageHealth = image->ref<kv::Image>();
    // From here on the component gets template names, not objects. Each must be registered by the
    // time it is spawned; TapSpark is the one in this list that registerAll below does not cover.
    b.laserStartParticles = templates::Boss1ChargeParticles;
    b.laser = templates::Boss1Laser;
    b.laserEndParticles = templates::Boss1ImpactParticles;
    b.laserCollider = templates::Boss1LaserCollider;
    b.bossPieces = templates::Boss1Wreck;
    b.escapeShip = templates::Boss1EscapePod;
    b.bossExplosionParts = templates::Boss1Explosion;
    b.purpleHitParticles = templates::BossHitParticles;
    b.bossLaserSound = templates::Boss1LaserSound;
    b.tapSpark = templates::TapSpark;
}

// ------------------------------------------------------------------ the laser

void buildChargeParticles(kv::Object& root) {
    // Particles are emitted for the length of the charge and live 0.6 s at most, so kChargeLife
    // has to exceed the charge by more than that: 4.5 s and 0.6 s make 5.1 s, within the 6 s.
    ParticleSettings s;
    s.duration = static_cast<float>(Boss1::kChargeSeconds);
    s.looping = false;
    s.rate = 40;
    s.emitRadius = 0.5f;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 0.1f;
    s.speedMax = 0.4f;
    s.sizeMin = 0.05f;
    s.sizeMax = 0.1f;
    s.startColor = kit::lighter(Palette::Boss1::laser, 0.3f);
    // Fades in over the first 30 % of a particle's life and out over the rest, so none pops up or
    // vanishes at full brightness.
    s.colorOverLife = {{0, Palette::white.withAlpha(0)}, {0.3f, Palette::white}, {1, Palette::white.withAlpha(0)}};
    particles(root, s);
    // An orb gathering at the muzzle.
    auto& orb = child(root, "Orb", {0, 0, -0.05f});
    orb.add<kv::ShapeRenderer>()
        .add(kv::Shape::circle(0.22f, Palette::Boss1::laser.withAlpha(0.8f)))
        .withGlow(Palette::Boss1::laser.withAlpha(0.6f), 0.25f)
        .asLight();
    // The tween names only its end, so the small starting size must be set first. With the cubic
    // ease the orb hardly grows at first and swells at the end: halfway through the charge it has
    // gone an eighth of the way, from 0.15 to about 0.28, and it ends at 1.2.
    orb.setLocalScale({0.15f, 0.15f, 1});
    root.runtime().tweens().scale(orb, {1.2f, 1.2f, 1}, Boss1::kChargeSeconds).setEase(kv::Ease::InCubic);
    orb.add<kv::Animator>().addState("Hum", kv::Animator::Effect::Flicker).amount = 0.3f;
    root.destroy(kChargeLife);
}

void buildLaser(kv::Object& root) {
    // Longer than the way from the muzzle to the surface by the raise, so a beam whose origin is
    // lifted that far above the muzzle still ends on the surface.
    const float len = Boss1Templates::kBeamReach + Boss1::kLaserRaise;
    auto& look = root.add<kv::ShapeRenderer>();
    look.add(kv::Shape::line({{0, 0}, {0, -len}}, 0.46f, Palette::Boss1::laser.withAlpha(0.5f)))
        .withGlow(Palette::Boss1::laser.withAlpha(0.45f), 0.35f)
        .asLight();
    // A thin, nearly white core inside the wide coloured beam; both have the same ends, so they
    // grow as one.
    look.add(kv::Shape::line({{0, 0}, {0, -len}}, 0.14f, Palette::white.withAlpha(0.95f))).asLight();
    auto& anim = root.add<kv::Animator>();
    // A flash of 0.25 s as the beam appears, which then passes to the hum. The hum is given no
    // next state and flickers for as long as the beam is there.
    auto& fire = anim.addState("Fire", kv::Animator::Effect::Flash, 0.25f);
    fire.next = "Hum";
    auto& hum = anim.addState("Hum", kv::Animator::Effect::Flicker);
    hum.period = 0.07f;
    hum.amount = 0.3f;
    // The beam is drawn from the origin downwards, so scaling y keeps its top at the muzzle while
    // the lower end travels to the planet. Starting from 0 keeps the full length from showing for
    // a moment at the start.
    root.setLocalScale({1, 0, 1});  // drawn growing with the trigger area
    root.add<LaserGrowth>();
    carriedSound(root, kv::Runtime::effects().effect("bossLaser"));
}

void buildLaserCollider(kv::Object& root) {
    // The growth scales the area from the muzzle down; the collider sits behind the saucer.
    root.add<LaserGrowth>();
    // The growth is on the root and the area is its child, so the collider stretches with the
    // root's scale. The tag belongs on the child because that is the object with the collider.
    auto& area = child(root, "Area", {0, 0, kBehind});
    area.tag = tag::BossLaser;
    kv::ColliderDef beam;
    beam.name = "BossLaser";
    beam.kind = kv::ShapeKind::Box;
    // The half height and an equal offset downwards put the box's top exactly on the origin: with
    // a reach of 3.4 it covers y 0 to -3.4. Centred on the origin it would grow upwards as well.
    // It is 0.36 wide, a little narrower than the 0.46 of the drawn beam, so grazing the light's
    // edge does not count.
    beam.halfExtents = {0.18f, Boss1Templates::kAreaReach / 2};
    beam.offset = {0, -Boss1Templates::kAreaReach / 2};
    area.addCollider(beam);
}

// Sparks thrown up from where the beam strikes, over a pulsing glow. The delayed destroy ends the
// effect by itself, even if the saucer that spawned it has gone.
void buildImpactParticles(kv::Object& root) {
    ParticleSettings s;
    s.rate = 70;
    s.directionDeg = 90;
    s.spreadDeg = 150;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 1.5f;
    s.speedMax = 4.f;
    s.sizeMin = 0.05f;
    s.sizeMax = 0.09f;
    s.drag = 2.f;
    s.look = ParticleSettings::Look::Spark;
    s.startColor = kit::lighter(Palette::Boss1::laser, 0.4f);
    s.colorOverLife = {{0, Palette::white}, {1, Palette::Boss1::laserSparksEnd}};
    particles(root, s);
    auto& glow = child(root, "Glow", {0, 0, -0.02f});
    glow.add<kv::ShapeRenderer>().add(kv::Shape::radialGradient(0.6f, Palette::Boss1::laserHeat, Palette::Boss1::laser.withAlpha(0))).asLight();
    glow.add<kv::Animator>().addState("Burn", kv::Animator::Effect::Pulse).amount = 0.25f;
    root.destroy(kImpactLife);
}

// A whine that climbs for the 4.5 s of the charge; the shot is the beam's own sound.
std::shared_ptr<const kv::AudioClip> chargeClip() {
    // Rendered on the first call and kept, so later charges share the same clip. The slow attack
    // lets the loudness swell through most of the charge, and a decay far longer than the clip
    // keeps it from sinking again. Its 4.8 s run slightly past the 4.5 s climb.
    static const auto clip = kv::SoundSynth::render({
        .name = "boss1Charge", .duration = 4.8f, .gain = 0.45f, .wave = kv::Waveform::Saw, .toneLevel = 0.7f,
        .freq = 70.f, .sweep = 6.f, .sweepTime = 4.5f, .vibratoRate = 7.f, .vibratoDepth = 0.03f,
        .tremoloRate = 12.f, .tremoloDepth = 0.3f, .attack = 3.8f, .decay = 100.f, .noiseLevel = 0.25f,
        .noiseMode = kv::FilterMode::Bandpass, .noiseCutoff = 600.f, .noiseCutoffEnd = 4000.f, .noiseDecay = 100.f,
        .lowpass = 4500.f
    });
    return clip;
}

void buildLaserSound(kv::Object& root) {
    carriedSound(root, chargeClip());
    // The object carries the sound, so it has to outlive the clip: 6 s against 4.8 s.
    root.destroy(kChargeLife);
}

// ------------------------------------------------------------------ the end

void buildExplosion(kv::Object& root) {
    // Three bursts at once, with the debris on the root and the others on children, as each object
    // carries one particle system. The fire puffs swell to 1.7 times their size of 1.2, about 2
    // units across, while debris and sparks fly out past them.
    auto debris = burst(30, 0.7f, 1.5f, 2.f, 6.f, 0.13f, Palette::Blast::debris);
    debris.look = ParticleSettings::Look::Spark;
    debris.drag = 1.2f;
    particles(root, debris);
    auto fire = burst(22, 0.6f, 1.3f, 0.4f, 2.2f, 1.2f, Palette::Blast::flames.withAlpha(0.8f));
    fire.emitRadius = 0.7f;
    fire.sizeOverLife = {{0, 0.6f}, {0.3f, 1.f}, {1, 1.7f}};
    particles(child(root, "Fire"), fire);
    auto sparks = burst(24, 0.4f, 0.9f, 3.f, 7.f, 0.08f, kit::lighter(Palette::Boss1::laser, 0.3f));
    sparks.look = ParticleSettings::Look::Spark;
    particles(child(root, "Sparks"), sparks);
    EffectKit::shockwave(root, 3.2f, 1.2);
}

// Torn plates of the hull that drift apart, turn and stay, smoking a while.
void buildWreck(kv::Object& root) {
    kv::Runtime& rt = root.runtime();
    // A fixed seed gives the same wreck each time. Outlines, angles, distances and spins all draw
    // from this one sequence, so adding, removing or moving a draw changes the look of the pieces
    // that follow.
    kit::Dice dice(0xB0551);
    constexpr int kPieces = 7;
    for (int i = 0; i < kPieces; ++i) {
        auto& piece = child(root, "Piece");
        auto& art = piece.add<kv::ShapeRenderer>();
        auto outline = kit::lumpy(dice, 5, kit::between(dice, 0.18f, 0.34f), 0.5f);
        // Pieces 0, 3 and 6 take the dark belly colour, the other four a dimmed hull colour.
        art.add(kv::Shape::polygon(outline, i % 3 == 0 ? Palette::Boss1::hullDark : kit::darker(Palette::Boss1::hull, 0.8f)))
            .withRim(kit::darker(Palette::Arsenal::silver, 0.7f), 0.02f);
        // Each piece has its own slot of 360 / 7, about 51 degrees, and strays from it by at most
        // 0.3 of a slot. Neighbours therefore stay at least 0.4 of a slot, some 20 degrees, apart
        // and never leave in the same direction.
        float a = 2 * kv::kPi * (static_cast<float>(i) + kit::between(dice, -0.3f, 0.3f)) / kPieces;
        float d = kit::between(dice, 1.f, 2.2f);
        // The pieces start together in the middle and settle 1 to 2.2 units out, about a point 0.6
        // lower, so the wreck seems to sag. The ease covers seven eighths of the way in the first
        // half of the 4.5 s.
        rt.tweens().moveLocal(piece, {d * std::cos(a), d * std::sin(a) - 0.6f, 0}, 4.5).setEase(kv::Ease::OutCubic);
        rt.tweens().rotateZ(piece, kit::between(dice, -200, 200), 4.5).setEase(kv::Ease::OutCubic);
    }
    // Borrows only the drag and the fade of the boss bursts: the count is 0, and the emission is
    // replaced below by a steady 12 a second for 4 s, about 48 puffs. The last of them is gone
    // after some 6.2 s.
    auto smoke = burst(0, 1.2f, 2.2f, 0.2f, 0.6f, 0.45f, Palette::Attacker::gunmetal.withAlpha(0.5f));
    smoke.looping = false;
    smoke.duration = 4.f;
    // Removes the burst entry the helper may have set up, leaving the rate as the sole source of
    // puffs.
    smoke.bursts.clear();
    smoke.rate = 12;
    smoke.emitRadius = 0.8f;
    smoke.directionDeg = 90;
    smoke.spreadDeg = 60;
    // Additive drawing can only brighten what is behind it; grey smoke has to be blended normally
    // to look dark.
    smoke.additive = false;
    smoke.sizeOverLife = {{0, 0.5f}, {1, 1.6f}};
    particles(child(root, "Smoke", {0, 0, -0.05f}), smoke);
}

// A small saucer with the same pilot colour, built of looks alone: it has no collider, so it
// cannot be hit, and nothing here moves it.
void buildEscapePod(kv::Object& root) {
    auto& art = root.add<kv::ShapeRenderer>();
    art.add(kv::Shape::polygon(ellipse(0.24f, 0.16f, 16), Palette::Boss1::hull)).withRim(Palette::Arsenal::silver, 0.02f);
    art.add(kv::Shape::polygon(ellipse(0.13f, 0.13f, 12, {0, 0.05f}, 0, 180), Palette::Attacker::ice.withAlpha(0.6f)))
        .withRim(Palette::white.withAlpha(0.8f), 0.015f);
    art.add(kv::Shape::circle(0.07f, Palette::success, {0, 0.1f}));
    auto& light = child(root, "Light", {0, 0, -0.01f});
    light.add<kv::ShapeRenderer>().add(kv::Shape::circle(0.04f, Palette::hexa, {0.18f, -0.02f})).withGlow(Palette::hexa, 0.06f).asLight();
    auto& blink = light.add<kv::Animator>().addState("Blink", kv::Animator::Effect::Blink);
    blink.period = 0.3f;
    // The flame starts at the pod's lower edge, y -0.16, and slightly behind it, so the hull
    // covers its root.
    particles(child(root, "Flame", {0, -0.16f, 0.01f}), EffectKit::exhaust(60, 25, 0.8f, 1.6f, 0.05f, 0.1f));
}

// Not tied to the saucer: the hit part of boss 2 spawns this template too, so changes here show in
// both fights.
void buildBossHitParticles(kv::Object& root) {
    auto sparks = burst(24, 0.4f, 0.9f, 1.5f, 4.5f, 0.09f, Palette::Arsenal::beamSpark);
    sparks.look = ParticleSettings::Look::Spark;
    particles(root, sparks);
    auto glow = burst(10, 0.5f, 1.f, 0.2f, 0.8f, 0.5f, Palette::Arsenal::beam.withAlpha(0.8f));
    particles(child(root, "Glow"), glow);
}

}  // namespace

// Only binds names to builders; a builder runs when its name is spawned, so the order of these
// lines does not matter. Boss 2 also needs this call, for BossHitParticles.
void Boss1Templates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::Boss1, buildBoss1);
    rt.registerTemplate(templates::Boss1ChargeParticles, buildChargeParticles);
    rt.registerTemplate(templates::Boss1Laser, buildLaser);
    rt.registerTemplate(templates::Boss1LaserCollider, buildLaserCollider);
    rt.registerTemplate(templates::Boss1ImpactParticles, buildImpactParticles);
    rt.registerTemplate(templates::Boss1LaserSound, buildLaserSound);
    rt.registerTemplate(templates::Boss1Explosion, buildExplosion);
    rt.registerTemplate(templates::Boss1Wreck, buildWreck);
    rt.registerTemplate(templates::Boss1EscapePod, buildEscapePod);
    rt.registerTemplate(templates::BossHitParticles, buildBossHitParticles);
}

// ------------------------------------------------------------------ the boss level

namespace {

void addBoss1Marks(kv::Runtime& rt, const BossDef& def) {
    rt.create(Boss1Templates::kWayPoint).setPosition(def.fightsAt);
    // Steps down from the firing position by the muzzle's offset and the beam's reach: a saucer
    // fighting at y 4.5 would aim at 4.5 - 0.5 - 3.0 = 1.0. Moving the boss in the table moves the
    // aim point with it, so the reach constant has to be refitted to the planet's surface.
    float surface = def.fightsAt.y - Boss1Templates::kMuzzleBelow - Boss1Templates::kBeamReach;
    // x is fixed at 0 and not taken from the table, so the aim point is straight below the saucer
    // only if it fights on the middle line.
    rt.create(Boss1Templates::kTarget).setPosition({0, surface, 0});
}

// The unnamed last parameter is not needed for this boss but keeps the signature that the scene
// parts below expect.
void addBoss1Spawner(kv::Runtime& rt, const BossDef& def, kv::Object* caption, kv::Object*) {
    BossScenes::addSpawner<BossSpawner>(rt, Boss1Templates::kSpawner, def, caption).boss1 = templates::Boss1;
}

}  // namespace

// Appends to the caller's list without clearing it. The running lights are missing from the emblem
// because addHull adds them, not the shared drawing.
void Boss1Templates::emblem(std::vector<kv::Shape>& out) { drawSaucer({out}); }

// Filled by position, so the entries must follow the order of BossSceneParts' fields. The null
// leaves one optional part out for this boss.
const BossSceneParts Boss1Templates::sceneParts{kHealthBar, addBoss1Marks, nullptr, addBoss1Spawner, emblem};
