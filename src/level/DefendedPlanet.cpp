/*
 * Carries the planet from contact to defeat. onTrigger and the burn routine lower health, and
 * RepairButton refills it. update turns health at or below zero into the shared isEarthDestroyed
 * flag, and it is that flag, not the health, that sets off destruction, which deactivates the
 * planet and schedules the failed screen. start has to come first, because it clears a flag left
 * by an earlier level and fetches the sound player.
 */
#include "level/DefendedPlanet.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/Haptics.h"
#include "content/BossTable.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "enemies/HitConvention.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

void DefendedPlanet::start() {
    Haptics::Prepare();
    health = maxHealth;
    gameState(*this).combat.isEarthDestroyed = false;
    if (kv::Animator* a = animator.get()) a->setBool("IsDestroyed", false);
    soundEffects = SoundEffectPlayer::Take(runtime());
}

kv::Color DefendedPlanet::healthColour(int health, int maxHealth) {
    // The division drops the fraction, so 139 of 200 gives 69 and counts as wounded. A full health
    // of zero or less is taken as 0 percent, which avoids dividing by zero.
    long percent = maxHealth > 0 ? static_cast<long>(health) * 100 / maxHealth : 0;
    if (percent >= 70) return Palette::Health::healthy;
    if (percent >= 40) return Palette::Health::wounded;
    return Palette::Health::critical;
}

void DefendedPlanet::update() {
    // Nothing in update clears the flag again, so a defeat stands even if health is refilled
    // afterwards.
    if (health <= 0) gameState(*this).combat.isEarthDestroyed = true;
    kv::Image* bar = imageHealth.get();
    if (gameState(*this).combat.isEarthDestroyed) {
        // A dead planet keeps no health, and its bar shows none.
        health = 0;
        if (bar) {
            bar->fillAmount = 0;
            bar->color = healthColour(0, maxHealth);
        }
        destruction();
        return;
    }
    healthFill = static_cast<float>(health);
    lerpSpeed = static_cast<float>(time().deltaTime) * 4;
    if (!bar) return;
    // The bar closes part of the gap each frame. With a 0.02 s frame lerpSpeed is 0.08, so a bar
    // at 1.0 heading for 0.5 moves to 0.96.
    bar->fillAmount = kv::lerp(bar->fillAmount, healthFill / static_cast<float>(maxHealth), lerpSpeed);
    bar->color = healthColour(health, maxHealth);
}

void DefendedPlanet::destruction() {
    kv::Log::info("Earth Destroyed");
    SoundEffectPlayer::play(soundEffects, "ed");
    if (!destroyEffect.empty()) runtime().spawn(destroyEffect, object().position());
    for (auto* control : {&redShieldButton, &greyButton, &planetRepairButton, &hexaGroup})
        if (kv::Object* o = control->get()) o->setActive(false);
    if (kv::Animator* a = animator.get()) a->setBool("IsDestroyed", true);
    object().setActive(false);
    double delay = scene::isBoss(gameState(*this).crossSceneValues.escenaActiva) ? kBossFailedDelay : kFailedDelay;
    invoke("NextScene", delay, [this] { NextScene(); });
}

void DefendedPlanet::NextScene() { runtime().loadScene(scene::LevelFailed); }

void DefendedPlanet::IsDamagedFalse() {
    if (kv::Animator* a = animator.get()) a->setBool("IsDamaged", false);
}

void DefendedPlanet::damaged() {
    if (kv::Animator* a = animator.get()) a->setBool("IsDamaged", true);
    invoke("IsDamagedFalse", kDamagedSeconds, [this] { IsDamagedFalse(); });
}

void DefendedPlanet::takeHit(kv::Object& attacker, int damage) {
    Haptics::Vibrate(runtime());
    kv::Log::info("Hit detected");
    // Read before the attacker is destroyed, because the burst is placed there afterwards.
    kv::Vec3 at = attacker.position();
    attacker.destroy();
    // May take health below zero; the next update sets it back to zero.
    health -= damage;
    SoundEffectPlayer::play(soundEffects, "eh");
    HitConvention::SpawnFor(runtime(), pumParticles, at, {}, kImpactSeconds);
    damaged();
}

void DefendedPlanet::onTrigger(kv::Object& other) {
    // An attacker another rule already removed this frame costs nothing more.
    if (other.removalRequested()) return;
    if (other.tag == tag::Enemy) {
        takeHit(other, attackerDamage);
    } else if (other.tag == tag::BossLaser) {
        kv::Log::info("Toco el collider de la tierra");
        Haptics::Vibrate(runtime());
        startRoutine(burn());
        damaged();
    } else if (other.tag == tag::Diamond) {
        takeHit(other, diamondDamage);
    } else if (other.tag == tag::Boss2) {
        Haptics::Vibrate(runtime());
        // Only the health is emptied here; the next update raises the flag and runs the
        // destruction.
        health = 0;
    } else if (other.tag == tag::SmallLaser) {
        Haptics::Vibrate(runtime());
        kv::Log::info("Hit detected");
        // The laser is not destroyed in this branch: it removes itself in its own update.
        health -= kSmallLaserDamage;
        damaged();
    }
}

kv::Routine DefendedPlanet::burn() {
    if (gameState(*this).combat.isEarthDestroyed) co_return;
    kv::Log::info("Recibiendo dano");
    timeDamageBoss1 = kBurnSeconds;
    // The time left runs 3.5, 3.0 and so on down to 0.0, which still counts, so an undisturbed
    // burn has eight ticks and costs 80 health. The first tick falls at once, and the loop ends
    // early when health runs out.
    while (timeDamageBoss1 >= 0 && health > 0) {
        health -= kBurnDamage;
        timeDamageBoss1 -= kBurnTick;
        Haptics::Peek(runtime());
        co_await kv::wait(kBurnTick);
    }
}

void DefendedPlanet::RepairButton() {
    kv::Runtime& rt = runtime();
    bool tutorial = gameState(*this).crossSceneValues.escenaActiva == scene::Tutorial;
    // Health must be below full, so pressing the button on an undamaged planet costs nothing.
    if (health < maxHealth && gameState(*this).record.platino >= kRepairCost && !tutorial) {
        health = maxHealth;
        SoundEffectPlayer::play(soundEffects, "wrench");
        sparkle();
        ProgressSaver::SaveStep(runtime(), [&rt] {
            gameState(rt).record.platino -= kRepairCost;
            gameState(rt).record.reparacionesRealizadas = saturatingAdd(gameState(rt).record.reparacionesRealizadas, 1);
            ProgressSaver::Save_platino(rt);
            ProgressSaver::Save_reparacionesRealizadas(rt);
        });
    } else if (health < maxHealth && gameState(*this).record.platino >= 0 && tutorial) {
        // The tutorial repair is free: no platinum is taken and no repair is counted or saved.
        health = maxHealth;
        SoundEffectPlayer::play(soundEffects, "wrench");
        sparkle();
    }
}

void DefendedPlanet::sparkle() { HitConvention::SpawnFor(runtime(), HeeruParticles, heeruPosition, {}, kSparkleSeconds); }
