#include "enemies/Destructible.h"
#include "audio/Haptics.h"
#include "content/Tags.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {
constexpr float kSparkNearer = 0.1f;  // the spark draws just in front of what was tapped
constexpr double kSparkSeconds = 0.6;
}

void Destructible::start() {
    SetUp(runtime());
    if (object().tapReach <= 0) object().tapReach = kFingerReach;
}

void Destructible::update() { CheckDeath(); }

bool Destructible::dead() const { return object().removalRequested(); }

void Destructible::onTapped() {
    if (dead()) return;
    if (!TapDamage(runtime(), health, tapDamage, tapSound)) return;
    kv::Vec2 at = runtime().pointerWorld();
    SpawnFor(runtime(), tapSpark, {at, object().position().z - kSparkNearer}, {}, kSparkSeconds);
}

void Destructible::onTrigger(kv::Object& other) {
    if (dead()) return;
    if (other.tag == tag::Missile) onMissile();
    else if (other.tag == tag::Beam) onBeam();
    else onContact(other);
}

void Destructible::CheckDeath() {
    if (health > 0 || dead()) return;
    CountKill(runtime(), countsInTutorial);
    leaveRemains();
    Play(deathSound);
    FlashScreen();
    object().destroy();
}

void Destructible::leaveRemains() {
    SpawnFor(runtime(), remains, object().position(), object().rotation(), kRemainsSeconds);
}

void Destructible::MissileKill() {
    CountKill(runtime(), countsInTutorial);
    FlashScreen();
    object().destroy();
}

void Destructible::WeaponKill(const std::string& particles) {
    CountKill(runtime(), countsInTutorial);
    FlashScreen();
    Haptics::Pop(runtime());
    kv::Vec3 at = object().position();
    SpawnFor(runtime(), particles, at, {}, kExplosionSeconds);
    SpawnFor(runtime(), explosionSound, at, {}, kExplosionSeconds);
    object().destroy();
}

void Destructible::FlyTowards(kv::Vec3 target, float speed) {
    kv::Vec3 p = object().position();
    kv::Vec2 to = target.xy() - p.xy();
    float step = speed * static_cast<float>(time().deltaTime);
    float distance = to.length();
    kv::Vec2 next = distance <= step ? target.xy() : p.xy() + to * (step / distance);
    object().setPosition({next, p.z});
}
