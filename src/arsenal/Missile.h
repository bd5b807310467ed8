#pragma once
// A self-guided missile, tagged "Missile". Every physics step it steers towards
// the first object found with the first target tag that any object carries,
// so a salvo chases one object at a time. It explodes on the first contact
// with an enemy-side object; the kill itself is the target's own rule. A
// missile left with nothing to chase keeps its course and is removed once it
// has left the visible area.
#include <array>
#include <string>
#include "audio/PlaybackChannel.h"
#include "content/Tags.h"
#include "platform/core/Body.h"
#include "platform/core/Component.h"

class Missile : public kv::Component {
public:
    static constexpr std::array<const char*, 5> kTargetTags = {tag::Enemy, tag::EnemyTutorial, tag::Boss, tag::Diamond, tag::Enemy2};
    static constexpr std::array<const char*, 7> kExplodeOnTags = {tag::Enemy, tag::Boss, tag::BossLaser, tag::Diamond,
                                                                  tag::EnemyTutorial, tag::Boss2, tag::SmallLaser};
    static constexpr float kRemainsSeconds = 2.f;

    kv::Ref<kv::Object> target;
    float speed = 5.f;          // world units per second, along the nose (the local up)
    float rotateSpeed = 200.f;  // degrees per second
    std::string explosionParticles;  // templates
    std::string explosionSound;
    kv::Ref<PlaybackChannel> propulsionSound;
    kv::Body rb;
    bool missileAlive = true;
    float randomPitchFX = 0.1f;

    void awake() override { missileAlive = true; }
    void start() override;
    void fixedUpdate() override;
    void onTrigger(kv::Object& other) override;
    void update() override;

    // The object a missile steers to now: the first found with the first target tag present.
    static kv::Object* chooseTarget(kv::Runtime& rt);
};
