/*
 * Spins the menu's asteroid and takes it from tap to replacement. A tap only lowers the health and
 * shows its effects; the next update finds the health used up, leaves the remains and clears the
 * shared alive flag, which MenuAsteroidSpawner reads to schedule a successor.
 */
#include "enemies/MenuAsteroid.h"
#include "audio/SoundEffectPlayer.h"
#include "enemies/HitConvention.h"
#include "enemies/MenuAsteroidSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {
constexpr float kSparkNearer = 0.1f;  // the spark draws just in front of the rock
constexpr double kSparkSeconds = 0.6;
}  // namespace

void MenuAsteroid::start() { soundEffects = SoundEffectPlayer::Take(runtime()); }

void MenuAsteroid::fixedUpdate() { object().rotateZ(rotationSpeed * static_cast<float>(time().deltaTime)); }

void MenuAsteroid::onTapped() {
    // A tap that arrives after the removal request would otherwise still sound and spark.
    if (object().removalRequested()) return;
    kv::Log::info("Recibiendo dano on touch");
    SoundEffectPlayer::play(soundEffects, kTapSound);
    menuAsteroidHealth -= kTapDamage;
    const kv::Vec2 at = runtime().pointerWorld();
    HitConvention::SpawnFor(runtime(), tapSpark, {at, object().position().z - kSparkNearer}, {}, kSparkSeconds);
}

// The removal check lets the death run once; a second run would clear the flag again and bring an
// extra asteroid.
void MenuAsteroid::update() {
    if (menuAsteroidHealth > 0 || object().removalRequested()) return;
    kv::Log::info("Objeto destruido");
    HitConvention::SpawnFor(runtime(), pixelRemains, object().position(), object().rotation(), HitConvention::kRemainsSeconds);
    SoundEffectPlayer::play(soundEffects, kDeathSound);
    MenuAsteroidSpawner::IsMenuAsteroidAlive(runtime()) = false;
    object().destroy();
}
