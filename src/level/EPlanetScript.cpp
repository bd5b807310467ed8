/*
 * Applies hits, burns and repairs to the planet's health and ends the level when it is gone.
 * Contacts and burn ticks only subtract; update is where empty health becomes the shared
 * isEarthDestroyed flag and where destruction is called. destruction hides the controls,
 * deactivates the planet and schedules the failed screen. start fills the health and lowers the
 * flag, so it must run before the first update.
 */
#include "level/EPlanetScript.h"
#include "audio/FXManager0.h"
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
#include "state/Controlador.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/SLM.h"

void EPlanetScript::start() {
    Haptics::Prepare();
    health = maxHealth;
    gameState(*this).combat.isEarthDestroyed = false;
    if (kv::Animator* a = animator.get()) a->setBool("IsDestroyed", false);
    fxmanager0 = FXManager0::Take(runtime());
}

void EPlanetScript::update() {
    // Taken before the refill below, so in the frame of the defeat the bar still heads for the
    // drained value.
    healthFill = static_cast<float>(health);
    if (health <= 0) gameState(*this).combat.isEarthDestroyed = true;
    if (gameState(*this).combat.isEarthDestroyed) {
        destruction();
        // The refill does not undo the defeat, since the flag stays set.
        health = maxHealth;
    }
    lerpSpeed = static_cast<float>(time().deltaTime) * 4;
    kv::Image* bar = imageHealth.get();
    if (!bar) return;
    // Each frame covers a share of the remaining distance. A 0.025 s frame gives a lerpSpeed of
    // 0.1, so a bar at 0.8 heading for 0.3 moves to 0.75.
    bar->fillAmount = kv::lerp(bar->fillAmount, healthFill / static_cast<float>(maxHealth), lerpSpeed);
    // The bar's colour by health: 70-100, 40-69, 0-39.
    if (health >= 70 && health <= 100) bar->color = Palette::Health::healthy;
    else if (health >= 40 && health < 70) bar->color = Palette::Health::wounded;
    else if (health >= 0 && health < 40) bar->color = Palette::Health::critical;
}

void EPlanetScript::destruction() {
    kv::Log::info("Earth Destroyed");
    FXManager0::play(fxmanager0, "ed");
    if (!destroyEffect.empty()) runtime().spawn(destroyEffect, object().position());
    for (auto* control : {&botonRojo, &botonGris, &botonRepair, &hexaGroup})
        if (kv::Object* o = control->get()) o->setActive(false);
    if (kv::Animator* a = animator.get()) a->setBool("IsDestroyed", true);
    object().setActive(false);
    double delay = scene::isBoss(gameState(*this).controlador.escenaActiva) ? kBossFailedDelay : kFailedDelay;
    invoke("NextScene", delay, [this] { NextScene(); });
}

void EPlanetScript::NextScene() { runtime().loadScene(scene::LevelFailed); }

void EPlanetScript::IsDamagedFalse() {
    if (kv::Animator* a = animator.get()) a->setBool("IsDamaged", false);
}

void EPlanetScript::damaged() {
    if (kv::Animator* a = animator.get()) a->setBool("IsDamaged", true);
    invoke("IsDamagedFalse", kDamagedSeconds, [this] { IsDamagedFalse(); });
}

void EPlanetScript::takeHit(kv::Object& attacker, int damage) {
    Haptics::Vibrate(runtime());
    kv::Log::info("Hit detected");
    // The position is kept because the burst is spawned after the attacker has been told to go.
    kv::Vec3 at = attacker.position();
    attacker.destroy();
    health -= damage;
    FXManager0::play(fxmanager0, "eh");
    HitConvention::SpawnFor(runtime(), pumParticles, at, {}, kImpactSeconds);
    damaged();
}

void EPlanetScript::onTrigger(kv::Object& other) {
    // An attacker another rule already removed this frame costs nothing more.
    if (other.removalRequested()) return;
    if (other.tag == tag::Enemy) {
        takeHit(other, asteroidesDamage);
    } else if (other.tag == tag::BossLaser) {
        kv::Log::info("Toco el collider de la tierra");
        Haptics::Vibrate(runtime());
        // The contact itself costs no health; the routine takes it tick by tick, and the boss
        // laser is left in place.
        startRoutine(burn());
        damaged();
    } else if (other.tag == tag::Diamond) {
        takeHit(other, diamondDamage);
    } else if (other.tag == tag::Boss2) {
        Haptics::Vibrate(runtime());
        // Leaves the defeat to the next update, which sees the empty health.
        health = 0;
    } else if (other.tag == tag::SmallLaser) {
        Haptics::Vibrate(runtime());
        kv::Log::info("Hit detected");
        // Unlike takeHit, this leaves the attacker alone, spawns no burst and plays no sound.
        health -= kSmallLaserDamage;
        damaged();
    }
}

kv::Routine EPlanetScript::burn() {
    // A contact after the defeat starts no burn.
    if (gameState(*this).combat.isEarthDestroyed) co_return;
    kv::Log::info("Recibiendo dano");
    // The timer is a member, so a new contact also prolongs a burn that is still running.
    timeDamageBoss1 = kBurnSeconds;
    // Zero still passes the test, so the steps from 3.5 down to 0.0 make eight ticks of 10, or 80
    // health, when nothing interrupts them.
    while (timeDamageBoss1 >= 0 && health > 0) {
        health -= kBurnDamage;
        timeDamageBoss1 -= kBurnTick;
        Haptics::Peek(runtime());
        co_await kv::wait(kBurnTick);
    }
}

void EPlanetScript::RepairButton() {
    kv::Runtime& rt = runtime();
    bool tutorial = gameState(*this).controlador.escenaActiva == scene::Tutorial;
    // Outside the tutorial a repair needs both missing health and the full price; otherwise the
    // press does nothing.
    if (health < maxHealth && gameState(*this).record.platino >= kRepairCost && !tutorial) {
        health = maxHealth;
        FXManager0::play(fxmanager0, "wrench");
        sparkle();
        SLM::SaveStep(runtime(), [&rt] {
            gameState(rt).record.platino -= kRepairCost;
            gameState(rt).record.reparacionesRealizadas += 1;
            SLM::Save_platino(rt);
            SLM::Save_reparacionesRealizadas(rt);
        });
    } else if (health < maxHealth && gameState(*this).record.platino >= 0 && tutorial) {
        // In the tutorial the health is restored without touching the platinum or the repair
        // count.
        health = maxHealth;
        FXManager0::play(fxmanager0, "wrench");
        sparkle();
    }
}

void EPlanetScript::sparkle() { HitConvention::SpawnFor(runtime(), HeeruParticles, heeruPosition, {}, kSparkleSeconds); }
