/*
 * Start and update both refresh healthSeen from the station's health before following its stored
 * position. Boss2 also calls follow from its own awake, so follow needs only boss2pos to be set,
 * not start to have run.
 */
#include "bosses/Boss2HitArea.h"
#include <string>
#include "bosses/Boss2.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

void Boss2HitArea::start() {
    SetUp(runtime());
    if (Boss2* b = boss.get()) b->healthSeen = b->health;
    follow();
}

void Boss2HitArea::update() {
    if (Boss2* b = boss.get()) b->healthSeen = b->health;
    follow();
}

void Boss2HitArea::follow() {
    const kv::Vec3 at = Boss2::boss2pos(runtime());
    object().setPosition({at.x, at.y, Boss2::kHitDepth});
}

int Boss2HitArea::watchedHealth() {
    Boss2* b = boss.get();
    return b ? b->healthSeen : damagedHealth();
}

void Boss2HitArea::tapped() { kv::Log::info("bossHealth " + std::to_string(damagedHealth())); }
