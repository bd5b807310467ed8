/*
 * Holds the recipes for the objects the arsenal spawns and ties each to a template name. A builder
 * receives a root object and adds what that kind needs: a tag, a collider, a script, art,
 * particles or sound. Scripts are given the names of further templates, which is how a missile
 * leads to its explosion and a bomb to its black hole. For the missile, bomb, target, black hole
 * and shield the art sits on a child nearer to the viewer, while the collider stays on the root.
 */
#include "scenes/ArsenalTemplates.h"
#include <cmath>
#include <memory>
#include <vector>
#include "arsenal/BlackHoleCoreScript.h"
#include "arsenal/BlackHoleScript.h"
#include "arsenal/ArsenalAim.h"
#include "arsenal/HexaBombScript.h"
#include "arsenal/Missile.h"
#include "arsenal/ShieldScript.h"
#include "audio/FXPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "content/Palette.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/EffectKit.h"

namespace {

using kv::Color;
using kv::Vec2;

// The looks of weapon objects sit this far in front of their colliders.
constexpr float kLookInFront = -2.6f;

// Leaves the kind at its default; buildBeamCollider, which needs a box, fills in its own
// definition.
kv::ColliderDef circle(const char* name, float radius) {
    kv::ColliderDef d;
    d.name = name;
    d.radius = radius;
    return d;
}

// Gives the art a child of its own, so an animator on that child can pulse or blink it without
// changing the collider on the root.
kv::Object& lookOf(kv::Object& root) {
    auto& look = root.runtime().create("Look", &root);
    look.setLocalPosition({0, 0, kLookInFront});
    return look;
}

// Weapon bursts: the shortest life is 60 % of the longest, with a firm drag.
kv::ParticleSettings burst(int count, float life, float speedMin, float speedMax, float size, Color colour) {
    // A life of 0.5 s gives particles that last between 0.3 and 0.5 s, so a burst thins out
    // instead of ending all at once.
    return EffectKit::burst(count, life * 0.6f, life, speedMin, speedMax, size, colour, 2.f);
}

// The clip is looked up by name when an object is built, not when its template is registered.
void carriedSound(kv::Object& root, const char* clip, bool loop = false) {
    EffectKit::carriedSound(root, kv::Runtime::effects().effect(clip), loop);
}

// The missile's engine: a low, rough hum that loops without a seam.
std::shared_ptr<const kv::AudioClip> engineClip() {
    // Rendered once, when the first missile is built, and shared by the later ones. In 0.5 s the
    // 110 Hz tone makes 55 cycles and the 24 Hz tremolo 12, both whole numbers, so each ends in
    // the phase it began in. A new duration or rate should keep them whole, or the loop may click.
    static const auto clip = kv::SoundSynth::render({
        .name = "missileEngine", .duration = 0.5f, .gain = 0.25f, .wave = kv::Waveform::Saw, .toneLevel = 0.3f,
        .freq = 110.f, .sweep = 1.f, .tremoloRate = 24.f, .tremoloDepth = 0.4f, .attack = 0.f, .decay = 100.f,
        .noiseLevel = 0.7f, .noiseMode = kv::FilterMode::Bandpass, .noiseCutoff = 900.f, .noiseQ = 1.2f,
        .noiseDecay = 100.f, .lowpass = 2500.f
    });
    return clip;
}

void buildBeam(kv::Object& root) {
    auto& look = root.add<kv::ShapeRenderer>();
    // The beam is drawn from the root's origin along its own +y and shares kBeamLength with
    // buildBeamCollider, so the two match when they are spawned at the same place and angle.
    const float len = ArsenalTemplates::kBeamLength;
    look.add(kv::Shape::line({{0, 0}, {0, len}}, 0.5f, Palette::Arsenal::beam.withAlpha(0.55f))).withGlow(Palette::Arsenal::beam.withAlpha(0.5f), 0.35f).asLight();
    look.add(kv::Shape::line({{0, 0}, {0, len}}, 0.16f, Palette::white.withAlpha(0.95f))).asLight();
    auto& anim = root.add<kv::Animator>();
    auto& on = anim.addState("Fire", kv::Animator::Effect::Flash, 0.25f);
    // The opening flash lasts 0.25 s and then hands over to the flicker, which names no state to
    // follow it.
    on.next = "Hum";
    auto& hum = anim.addState("Hum", kv::Animator::Effect::Flicker);
    hum.period = 0.08f;
    hum.amount = 0.25f;
    auto& sparks = root.runtime().create("Sparks", &root).add<kv::ParticleSystem>().settings;
    sparks.rate = 90;
    sparks.emitRadius = 0.2f;
    sparks.directionDeg = 90;
    sparks.spreadDeg = 25;
    sparks.lifetimeMin = 0.2f;
    sparks.lifetimeMax = 0.5f;
    sparks.speedMin = 6;
    sparks.speedMax = 14;
    sparks.sizeMin = 0.05f;
    sparks.sizeMax = 0.1f;
    sparks.look = kv::ParticleSettings::Look::Spark;
    sparks.startColor = Palette::Arsenal::beamSpark;
    // The alpha falls to 0 by the end of a spark's life, so sparks fade out instead of vanishing
    // at full brightness.
    sparks.colorOverLife = {{0, Palette::white}, {1, Palette::white.withAlpha(0)}};
    carriedSound(root, "laserShot");
}

void buildBeamCollider(kv::Object& root) {
    root.tag = tag::Beam;
    kv::ColliderDef beam;
    beam.name = "Laser";
    beam.kind = kv::ShapeKind::Box;
    // Half extents, so the box needs half the length, and the equal offset moves its centre up by
    // as much. A length of 10 would give a half extent of 5 centred at 5, covering y from 0 to 10
    // like the drawn beam.
    beam.halfExtents = {ArsenalTemplates::kBeamHalfWidth, ArsenalTemplates::kBeamLength / 2};
    beam.offset = {0, ArsenalTemplates::kBeamLength / 2};
    root.addCollider(beam);
}

void buildMuzzle(kv::Object& root) {
    auto s = burst(26, 0.5f, 2.f, 6.f, 0.12f, Palette::Arsenal::beamSpark);
    s.directionDeg = 90;
    s.spreadDeg = 70;
    s.look = kv::ParticleSettings::Look::Spark;
    root.add<kv::ParticleSystem>().settings = s;
    auto ring = burst(14, 0.4f, 0.3f, 1.f, 0.4f, Palette::Arsenal::beam.withAlpha(0.8f));
    // The slower, larger glow is a second particle system, so it goes on a child; the root already
    // carries the sparks.
    root.runtime().create("Glow", &root).add<kv::ParticleSystem>().settings = ring;
}

// Drawn large: it is left at the aimed point at a scale of 0.17.
void buildCrosshair(kv::Object& root) {
    // At that scale the ring's outer radius of 2.3 comes to about 0.39 world units and the stroke
    // tips at 3.2 to about 0.54.
    auto& look = root.add<kv::ShapeRenderer>();
    const Color c = Palette::danger.withAlpha(0.95f);
    look.add(kv::Shape::ring(2.f, 2.3f, c)).withGlow(c.withAlpha(0.5f), 0.6f).asLight();
    for (int i = 0; i < 4; ++i) {
        // Quarter turns: the strokes point right, up, left and down, and each runs from 1.1 to
        // 3.2, crossing the ring that lies between 2 and 2.3.
        float a = static_cast<float>(i) * kv::kPi / 2;
        Vec2 d{std::cos(a), std::sin(a)};
        look.add(kv::Shape::line({d * 1.1f, d * 3.2f}, 0.3f, c)).asLight();
    }
    look.add(kv::Shape::circle(0.35f, c)).asLight();
    auto& anim = root.add<kv::Animator>();
    // Appears in 0.25 s and then fades over 1.8 s, so the mark is gone after about 2 s.
    auto& in = anim.addState("Lock", kv::Animator::Effect::Appear, 0.25f);
    in.next = "Hold";
    auto& hold = anim.addState("Hold", kv::Animator::Effect::Fade, 1.8f);
    (void)hold;
}

void buildMissile(kv::Object& root) {
    root.tag = tag::Missile;
    // Smaller than the art: the nose is drawn out to 0.24 and the fins reach past the circle too,
    // so their tips do not count as hits.
    root.addCollider(circle("Missile", 0.16f));
    auto& m = root.add<Missile>();
    m.explosionParticles = templates::MissileExplosion;
    m.explosionSound = templates::MissileExplosionSound;
    // Set up by hand instead of through carriedSound, because the missile's script needs a
    // reference to this channel as propulsionSound.
    auto& engine = root.add<PlaybackChannel>();
    engine.setClip(engineClip());
    engine.setLoop(true);
    m.propulsionSound = engine.ref<PlaybackChannel>();

    kv::Object& look = lookOf(root);
    auto& art = look.add<kv::ShapeRenderer>();
    art.add(kv::Shape::polygon({{-0.07f, -0.2f}, {0.07f, -0.2f}, {0.07f, 0.12f}, {0, 0.24f}, {-0.07f, 0.12f}}, Palette::platinum))
        .withRim(Palette::white, 0.015f);
    art.add(kv::Shape::polygon({{-0.07f, -0.2f}, {-0.15f, -0.26f}, {-0.07f, -0.08f}}, Palette::danger));
    art.add(kv::Shape::polygon({{0.07f, -0.2f}, {0.15f, -0.26f}, {0.07f, -0.08f}}, Palette::danger));
    art.add(kv::Shape::circle(0.04f, Palette::danger, {0, 0.13f}));
    auto& trail = look.runtime().create("Trail", &look);
    // Just below the body's tail edge at y = -0.2, and slightly behind the body, so the exhaust
    // does not cover it. It hangs under the look and turns with the missile.
    trail.setLocalPosition({0, -0.22f, 0.01f});
    auto& t = trail.add<kv::ParticleSystem>().settings;
    t = EffectKit::exhaust(70, 20, 0.6f, 1.2f, 0.06f, 0.12f);  // out of the tail
    t.sizeOverLife = {{0, 1.f}, {1, 0.3f}};
}

void buildMissileExplosion(kv::Object& root) {
    auto s = burst(24, 0.6f, 1.5f, 4.f, 0.09f, Palette::Arsenal::flame);
    s.look = kv::ParticleSettings::Look::Spark;
    root.add<kv::ParticleSystem>().settings = s;
    // The smoke is fewer, larger and slower particles than the sparks, so it stays near the centre
    // while they fly out.
    root.runtime().create("Smoke", &root).add<kv::ParticleSystem>().settings =
        burst(10, 0.7f, 0.2f, 0.9f, 0.35f, Palette::Arsenal::missileSmoke.withAlpha(0.8f));
}

void buildHexaBomb(kv::Object& root) {
    root.tag = tag::HexaBomb;
    root.addCollider(circle("HexaBomb", 0.22f));
    root.add<HexaBombScript>().blackHoleTemplate = templates::BlackHole;
    kv::Object& look = lookOf(root);
    auto& art = look.add<kv::ShapeRenderer>();
    art.add(kv::Shape::regular(6, 0.26f, Palette::Arsenal::bombShell)).withRim(Palette::hexa, 0.035f).withGlow(Palette::hexa.withAlpha(0.55f), 0.18f);
    art.add(kv::Shape::regular(6, 0.12f, Palette::hexa)).asLight();
    // The pulse is on the look, so the bomb's collider keeps its radius of 0.22 while the art
    // swells.
    auto& pulse = look.add<kv::Animator>().addState("Pulse", kv::Animator::Effect::Pulse);
    pulse.period = 0.3f;
    pulse.amount = 0.12f;
}

void buildHexaBombTarget(kv::Object& root) {
    root.tag = tag::HexaBombTarget;
    // The same radius as the outer edge of the drawn ring, so what the player sees is the area
    // that counts.
    root.addCollider(circle("HexaBombTarget", 0.45f));
    kv::Object& look = lookOf(root);
    look.add<kv::ShapeRenderer>().add(kv::Shape::ring(0.38f, 0.45f, Palette::hexa.withAlpha(0.6f))).asLight();
    auto& blink = look.add<kv::Animator>().addState("Blink", kv::Animator::Effect::Blink);
    blink.period = 0.25f;
    blink.amount = 0.7f;
}

void buildBlackHole(kv::Object& root) {
    kv::Runtime& rt = root.runtime();
    root.tag = tag::BlackHoleRing;
    root.setLocalScale({0, 0, 0});  // it grows from nothing
    root.addCollider(circle("AgujeroExterno", ArsenalTemplates::kRingRadius));
    root.add<BlackHoleScript>().holeSound = templates::BlackHoleSound;

    // The core has its own object because it needs a second collider and script beside the outer
    // ring's. As a child it shares the root's scale and so grows together with the ring and the
    // look.
    auto& core = rt.create("Core", &root);
    core.addCollider(circle("AgujeroInterno", ArsenalTemplates::kCoreRadius));
    core.add<BlackHoleCoreScript>();

    kv::Object& look = lookOf(root);
    auto& art = look.add<kv::ShapeRenderer>();
    const float r = ArsenalTemplates::kRingRadius;
    art.add(kv::Shape::radialGradient(r, Palette::hexa.withAlpha(0.35f), Palette::Arsenal::beam.withAlpha(0)));
    art.add(kv::Shape::ring(r * 0.93f, r, Palette::hexa.withAlpha(0.5f))).asLight();
    art.add(kv::Shape::circle(0.6f, Palette::black)).withRim(Palette::hexa.withAlpha(0.9f), 0.05f).withGlow(
        Palette::Arsenal::beam.withAlpha(0.8f), 0.35f);
    auto& swirl = rt.create("Swirl", &look);
    auto& arms = swirl.add<kv::ShapeRenderer>();
    // i % 3 gives inner radii of 0.7, 0.95, 1.2, 0.7 and 0.95. The arcs start 72 degrees apart and
    // span 80, so neighbours overlap by 8 degrees and the swirl shows no gap.
    for (int i = 0; i < 5; ++i)
        arms.add(kv::Shape::ring(0.7f + 0.25f * static_cast<float>(i % 3), 0.78f + 0.25f * static_cast<float>(i % 3),
                                 Palette::Arsenal::beamSpark.withAlpha(0.6f)))
            .asArc(static_cast<float>(i) * 72.f, 80.f)
            .asLight();
    auto& in = swirl.add<kv::ParticleSystem>().settings;
    in.rate = 60;
    in.emitRadius = r;
    in.lifetimeMin = 0.4f;
    in.lifetimeMax = 0.8f;
    in.speedMin = 0.3f;
    in.speedMax = 0.6f;
    in.sizeMin = 0.05f;
    in.sizeMax = 0.1f;
    in.startColor = Palette::Arsenal::beamSpark;
    // Local space keeps the particles with the hole as it grows; in world space they would not
    // follow it.
    in.worldSpace = false;
    in.colorOverLife = {{0, Palette::white.withAlpha(0)}, {0.5f, Palette::white}, {1, Palette::white.withAlpha(0)}};
}

void buildShield(kv::Object& root) {
    kv::Runtime& rt = root.runtime();
    root.tag = tag::Shield;
    root.addCollider(circle("Shield", ArsenalTemplates::kShieldRadius));
    auto& shield = root.add<ShieldScript>();
    shield.pumParticles = templates::ShieldBurst;
    shield.empParticles = templates::EmpBurst;
    shield.empSound = templates::EmpSound;

    kv::Object& look = lookOf(root);
    auto& ring = look.add<kv::ShapeRenderer>();
    const float r = ArsenalTemplates::kShieldRadius;
    ring.add(kv::Shape::circle(r, Palette::success.withAlpha(0.08f)));
    ring.add(kv::Shape::ring(r - 0.06f, r, Palette::success.withAlpha(0.85f))).withGlow(Palette::success.withAlpha(0.5f), 0.3f).asLight();
    // Six arcs of 44 degrees, starting 60 apart: 8 to 52, 68 to 112 and so on, with gaps of 16
    // degrees between them.
    for (int i = 0; i < 6; ++i)
        ring.add(kv::Shape::ring(r - 0.2f, r - 0.14f, Palette::success.withAlpha(0.5f)))
            .asArc(static_cast<float>(i) * 60.f + 8.f, 44.f)
            .asLight();
    auto& anim = look.add<kv::Animator>();
    // The length comes from the script's own constant, so the appearing animation and the script's
    // timing change together.
    anim.addState("Appearing", kv::Animator::Effect::Appear, static_cast<float>(ShieldScript::kAppearSeconds));
    auto& idle = anim.addState("Idle", kv::Animator::Effect::Pulse);
    idle.period = 1.6f;
    idle.amount = 0.03f;
    auto& spent = anim.addState("Depleted", kv::Animator::Effect::Blink);
    spent.period = 0.12f;
    spent.amount = 0.7f;
    // The flags IsIdle and IsDepleted drive the states. The "*" means any state, so the shield can
    // turn to Depleted even while it is still appearing.
    anim.addTransition("Appearing", "Idle", "IsIdle", true);
    anim.addTransition("*", "Depleted", "IsDepleted", true);
    // The script needs this reference to reach the animator, which sits on the look and not on the
    // root.
    shield.animator = anim.ref<kv::Animator>();
    (void)rt;
}

void buildShieldBurst(kv::Object& root) {
    auto s = burst(20, 0.6f, 1.5f, 3.5f, 0.08f, Palette::success);
    s.look = kv::ParticleSettings::Look::Spark;
    root.add<kv::ParticleSystem>().settings = s;
}

void buildEmpBurst(kv::Object& root) {
    auto s = burst(30, 0.9f, 2.f, 6.f, 0.1f, Palette::Arsenal::emp);
    s.look = kv::ParticleSettings::Look::Spark;
    s.directionDeg = 90;
    s.spreadDeg = 200;
    root.add<kv::ParticleSystem>().settings = s;
    // These particles move at 0.2 to 1 against the sparks' 2 to 6 and live longer, so a haze
    // lingers where the sparks started.
    root.runtime().create("Crackle", &root).add<kv::ParticleSystem>().settings =
        burst(16, 1.2f, 0.2f, 1.f, 0.5f, Palette::Arsenal::emp.withAlpha(0.6f));
}

}  // namespace

// Has to run before any of these templates is spawned. A new arsenal template needs an entry here
// as well as its builder.
void ArsenalTemplates::registerAll(kv::Runtime& rt) {
    rt.registerTemplate(templates::Beam, buildBeam);
    rt.registerTemplate(templates::BeamCollider, buildBeamCollider);
    rt.registerTemplate(templates::Muzzle, buildMuzzle);
    rt.registerTemplate(templates::Crosshair, buildCrosshair);
    rt.registerTemplate(templates::Missile, buildMissile);
    rt.registerTemplate(templates::MissileExplosion, buildMissileExplosion);
    // The sound templates are nothing but a root with a carried sound. They leave `loop` at false,
    // so the clip does not repeat.
    rt.registerTemplate(templates::MissileExplosionSound, [](kv::Object& o) { carriedSound(o, "blast"); });
    rt.registerTemplate(templates::HexaBomb, [](kv::Object& o) {
        buildHexaBomb(o);
        // The mass is set here and not in buildHexaBomb, so look in both places when the bomb's
        // physics has to change.
        o.body().setMass(kBombMass);
    });
    rt.registerTemplate(templates::HexaBombTarget, buildHexaBombTarget);
    rt.registerTemplate(templates::LaunchSound, [](kv::Object& o) { carriedSound(o, "launch"); });
    rt.registerTemplate(templates::BlackHole, buildBlackHole);
    rt.registerTemplate(templates::BlackHoleSound, [](kv::Object& o) { carriedSound(o, "blackHole"); });
    rt.registerTemplate(templates::Shield, buildShield);
    rt.registerTemplate(templates::ShieldBurst, buildShieldBurst);
    rt.registerTemplate(templates::EmpBurst, buildEmpBurst);
    rt.registerTemplate(templates::EmpSound, [](kv::Object& o) { carriedSound(o, "empHit"); });
}
