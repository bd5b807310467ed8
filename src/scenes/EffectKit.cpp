#include "scenes/EffectKit.h"
#include "audio/FXPrefabScript.h"
#include "audio/PlaybackChannel.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"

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
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {fadeFrom, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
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

void carriedSound(kv::Object& root, std::shared_ptr<const kv::AudioClip> clip, bool loop) {
    auto& channel = root.add<PlaybackChannel>();
    channel.setClip(std::move(clip));
    channel.setLoop(loop);
    root.add<FXPrefabScript>();
}

}  // namespace EffectKit
