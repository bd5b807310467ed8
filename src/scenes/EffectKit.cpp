/*
 * Builds effects from particle settings, child objects and tweens. The settings functions return
 * plain values that a caller may adjust before particles attaches them to an object; the sized
 * burst and tumbling both start from the short burst. hullBlast layers several particle systems
 * and a shockwave, while flyingChunks draws pieces and tweens them. Movement and fading are handed
 * to the runtime's tweens, so nothing here needs updating frame by frame.
 */
#include "scenes/EffectKit.h"
#include "audio/FXPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "content/Palette.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/kit/Art.h"

namespace EffectKit {

kv::ParticleSettings burst(int count, float lifeLo, float lifeHi, float speedLo, float speedHi, float fadeFrom) {
    kv::ParticleSettings s;
    s.looping = false;
    s.duration = 0.1f;
    s.bursts = {{0, count}};
    s.lifetimeMin = lifeLo;
    s.lifetimeMax = lifeHi;
    s.speedMin = speedLo;
    s.speedMax = speedHi;
    // The keys change opacity and leave the hue to startColor. With fadeFrom 0.3, a particle that
    // lives 1 s stays opaque for 0.3 s and fades over the other 0.7 s.
    s.colorOverLife = {{0, Palette::white}, {fadeFrom, Palette::white}, {1, Palette::white.withAlpha(0)}};
    return s;
}

kv::ParticleSettings burst(int count, float lifeLo, float lifeHi, float speedLo, float speedHi, float size,
                           kv::Color colour, float drag, float fadeFrom) {
    kv::ParticleSettings s = burst(count, lifeLo, lifeHi, speedLo, speedHi, fadeFrom);
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.drag = drag;
    s.startColor = colour;
    return s;
}

kv::ParticleSettings tumbling(int count, float lifeHi, float speedHi, float sizeLo, float sizeHi, float drag, kv::Color colour) {
    // The low ends derive from the high ones: lifeHi 1.6 and speedHi 6.5 give lifetimes of 0.8 to
    // 1.6 s and speeds of 1.625 to 6.5.
    kv::ParticleSettings s = burst(count, lifeHi / 2, lifeHi, speedHi / 4, speedHi);
    s.look = kv::ParticleSettings::Look::Square;
    s.additive = false;
    s.sizeMin = sizeLo;
    s.sizeMax = sizeHi;
    s.spinMin = -240;
    s.spinMax = 240;
    s.drag = drag;
    s.startColor = colour;
    return s;
}

kv::ParticleSettings exhaust(float rate, float spreadDeg, float speedLo, float speedHi, float sizeLo, float sizeHi) {
    kv::ParticleSettings s;
    s.rate = rate;
    s.directionDeg = -90;
    s.spreadDeg = spreadDeg;
    s.lifetime(0.2f, 0.4f).speed(speedLo, speedHi).size(sizeLo, sizeHi);
    s.startColor = Palette::Arsenal::flame;
    s.colorOverLife = {{0, Palette::white}, {1, Palette::Blast::flameEnd}};
    return s;
}

kv::ParticleSystem& particles(kv::Object& o, kv::ParticleSettings s) {
    auto& ps = o.add<kv::ParticleSystem>();
    ps.settings = std::move(s);
    return ps;
}

kv::Object& child(kv::Object& parent, const char* name, kv::Vec3 at) {
    auto& o = parent.runtime().create(name, &parent);
    o.setLocalPosition(at);
    return o;
}

kv::Object& shockwave(kv::Object& root, float scale, double seconds) {
    return shockwave(root, scale, seconds, Palette::Blast::shockwave, Palette::Blast::shockwaveGlow);
}

kv::Object& shockwave(kv::Object& root, float scale, double seconds, kv::Color ring, kv::Color glow) {
    kv::Object& wave = child(root, "Shockwave");
    wave.add<kv::ShapeRenderer>()
        .add(kv::Shape::ring(1.1f, 1.3f, ring.withAlpha(0.8f)))
        .withGlow(glow.withAlpha(0.5f), 0.3f);
    // From this start the outer radius of 1.3 begins at 0.52 and reaches 5.46 when scale is 4.2.
    // Scaling the child leaves root's other parts at their size.
    wave.setLocalScale({0.4f, 0.4f, 1});
    auto& tweens = root.runtime().tweens();
    tweens.scale(wave, {scale, scale, 1}, seconds).setEase(kv::Ease::OutCubic);
    tweens.alpha(wave, 0, seconds).setEase(kv::Ease::OutCubic);
    return wave;
}

void carriedSound(kv::Object& root, std::shared_ptr<const kv::AudioClip> clip, bool loop) {
    auto& channel = root.add<PlaybackChannel>();
    channel.setClip(std::move(clip));
    channel.setLoop(loop);
    // Added last, so the channel already has its clip and loop flag when the script joins it.
    root.add<FXPrefabScript>();
}

void hullBlast(kv::Object& root, const HullBlast& b) {
    // The plates use root itself; the other layers sit on children, so each system keeps its own
    // settings.
    particles(root, tumbling(b.plates, 1.6f, 6.5f, 0.1f, 0.26f, 0.5f, b.hull));
    auto fire = burst(b.fire, 0.6f, 1.4f, 0.4f, 2.6f, 1.1f, Palette::Blast::flames.withAlpha(0.85f), 1.5f, 0.4f);
    fire.emitRadius = b.fireRadius;
    fire.sizeOverLife = {{0, 0.5f}, {0.3f, 1.f}, {1, 1.8f}};
    particles(child(root, "Fire"), fire);
    auto sparks = burst(b.sparks, 0.4f, 1.f, 3.f, 8.f, 0.08f, b.trim, 1.5f, 0.4f);
    sparks.look = kv::ParticleSettings::Look::Spark;
    particles(child(root, "Sparks"), sparks);
    auto accents = burst(b.accents, 0.3f, 0.9f, 2.f, 6.f, 0.07f, b.accent, 1.5f, 0.4f);
    accents.look = kv::ParticleSettings::Look::Spark;
    particles(child(root, b.accentName), accents);
    shockwave(root, b.shockScale, b.shockSeconds);
}

void flyingChunks(kv::Object& root, const FlyingChunks& c) {
    kv::Runtime& rt = root.runtime();
    kit::Dice dice(c.seed);
    for (int i = 0; i < c.count; ++i) {
        const float x = c.firstX + c.stepX * static_cast<float>(i);
        // Without jitter no number is drawn, so switching it on shifts the later draws and changes
        // the look for the same seed.
        const float y = c.yJitter > 0 ? kit::between(dice, -c.yJitter, c.yJitter) : 0.f;
        // Two nested objects split the motion: the piece travels and fades while its child spins.
        auto& piece = child(root, "Piece", {x, y, -0.1f});
        auto& spin = child(piece, "Chunk");
        auto& art = spin.add<kv::ShapeRenderer>();
        auto outline = kit::lumpy(dice, 5, kit::between(dice, c.sizeLo, c.sizeHi), c.bumpiness);
        art.add(kv::Shape::polygon(outline, i % 2 ? c.hull : c.hullDark))
            .withRim(c.trim, 0.03f)
            .withGlow(Palette::Blast::flames.withAlpha(0.4f), 0.08f);
        // Braces evaluate left to right, which fixes the order of the draws. A chunk at x 1 lands
        // between 1.6 and 2.6, and the end height does not depend on the starting one.
        const kv::Vec3 to{x * 2.1f + kit::between(dice, -0.5f, 0.5f), kit::between(dice, -3.5f, 1.5f), -0.1f};
        rt.tweens().moveLocal(piece, to, c.seconds).setEase(kv::Ease::OutQuad);
        rt.tweens().rotateZ(spin, kit::between(dice, -360, 360), c.seconds).setEase(kv::Ease::OutQuad);
        // The fade starts at 60 % of the flight and lasts a full c.seconds: with 2 s it runs from
        // 1.2 s to 3.2 s, so root must outlive the flight for it to finish.
        rt.tweens().alpha(piece, 0, c.seconds).setDelay(c.seconds * 0.6).setEase(kv::Ease::InCubic);
    }
}

}  // namespace EffectKit
