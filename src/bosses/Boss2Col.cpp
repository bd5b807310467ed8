/*
 * Copies the station's health into healthSeen once a frame, then moves to the body's x and y at
 * the fixed depth kHitDepth. The beam's check reads that copy, or damagedHealth when there is no
 * station.
 */
#include "bosses/Boss2Col.h"
#include <string>
#include "bosses/Boss2.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

void Boss2Col::start() {
    SetUp(runtime());
    if (Boss2* b = boss.get()) b->healthSeen = b->health;
    follow();
}

void Boss2Col::update() {
    if (Boss2* b = boss.get()) b->healthSeen = b->health;
    follow();
}

void Boss2Col::follow() {
    const kv::Vec3 at = Boss2::boss2pos(runtime());
    object().setPosition({at.x, at.y, Boss2::kHitDepth});
}

int Boss2Col::watchedHealth() {
    Boss2* b = boss.get();
    return b ? b->healthSeen : damagedHealth();
}

void Boss2Col::tapped() { kv::Log::info("bossHealth " + std::to_string(damagedHealth())); }
