/*
 * Turns taps and contacts into damage, kills and their effects. A tap just lowers the health and
 * marks the look; the death itself waits for the check in update, while missiles and the beam kill
 * from within the contact. Each of these ways ends in destroy(), and dead() guards the entrances
 * so that one enemy is not counted twice. Kinds change the outcome through the virtual handlers.
 */
#include "enemies/Destructible.h"
#include "audio/Haptics.h"
#include "content/Tags.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/ShapeRenderer.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kSparkNearer = 0.1f;  // the spark draws just in front of what was tapped
constexpr double kSparkSeconds = 0.6;
}

void Destructible::start() {
    SetUp(runtime());
    // A reach already set on the object is kept; zero or less gets the default.
    if (object().tapReach <= 0) object().tapReach = kFingerReach;
}

void Destructible::update() { CheckDeath(); }

void Destructible::showDamage() {
    // The attacker's own drawing, or its look's (a drone hovers on a child of its own).
    auto* look = object().getInChildren<kv::ShapeRenderer>();
    if (!look || healthAtFirstTap_ <= 0) return;
    float lost = 1.f - static_cast<float>(health) / static_cast<float>(healthAtFirstTap_);
    float shade = 1.f - kMostDarkening * std::clamp(lost, 0.f, 1.f);
    // Saved before the first darkening, so each shade is worked out from the original colour and
    // does not compound. From 150 health down to 125, a sixth is lost and the shade is 1 - 0.45 /
    // 6 = 0.925.
    if (cracks_ == 0) lookColour_ = look->color;
    look->color = {lookColour_.r * shade, lookColour_.g * shade, lookColour_.b * shade, lookColour_.a};
    // The crack reaches most of the way to the collider's edge, each at its own angle.
    float reach = 0.3f;
    // Without a collider the reach stays 0.3; a box uses its shorter half side, so the crack stays
    // inside it.
    for (const kv::ColliderDef& c : object().colliders())
        reach = 0.85f * (c.kind == kv::ShapeKind::Circle ? c.radius : std::min(c.halfExtents.x, c.halfExtents.y));
    float angle = 0.7f + 2.39996f * static_cast<float>(cracks_++);  // the golden angle apart
    kv::Vec2 dir{std::cos(angle), std::sin(angle)};
    kv::Vec2 side{-dir.y, dir.x};
    look->add(kv::Shape::line({dir * (0.1f * reach), dir * (0.55f * reach) + side * (0.12f * reach), dir * reach},
                              0.035f, kv::Color{0.05f, 0.04f, 0.08f, 0.9f}));
}

bool Destructible::dead() const { return object().removalRequested(); }

void Destructible::onTapped() {
    if (dead()) return;
    // Zero means not tapped yet. Taken before the damage, so the first tap already shows a loss.
    if (healthAtFirstTap_ == 0) healthAtFirstTap_ = health;
    if (!TapDamage(runtime(), health, tapDamage, tapSound)) return;
    // The killing tap still gets its spark, but no crack, since the remains are about to replace
    // the look.
    if (health > 0) showDamage();
    showTap();
}

void Destructible::showTap() {
    kv::Vec2 at = runtime().pointerWorld();
    SpawnFor(runtime(), tapSpark, {at, object().position().z - kSparkNearer}, {}, kSparkSeconds);
}

// Missile and beam are handled here first, so an onContact override does not see them.
void Destructible::onTrigger(kv::Object& other) {
    if (dead()) return;
    if (other.tag == tag::Missile) onMissile();
    else if (other.tag == tag::Beam) onBeam();
    else onContact(other);
}

// Safe to call each frame: after destroy() dead() holds and the kill is not repeated. The remains
// are spawned first, while the object still gives their place and rotation.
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

// Leaves no remains and plays no sound; a kind that wants them adds them before calling this, as
// Debris does.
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
    // The first case also covers standing on the target, where the distance is 0 and the division
    // would fail. Otherwise a step of 0.04 at distance 1 covers 4 % of the way.
    kv::Vec2 next = distance <= step ? target.xy() : p.xy() + to * (step / distance);
    object().setPosition({next, p.z});
}
