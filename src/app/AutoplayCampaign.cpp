/*
 * Follows a campaign by polling the active scene and the saved progress once a frame through
 * `watch`. Entering a level scene takes a baseline of time and stocks, the result scene closes the
 * sums against it, and leaving that scene writes the attempt out. `won_` is the hinge: it holds a
 * value just from the result being seen until the attempt is recorded. Once `end_` is set, `watch`
 * does nothing more, so the reason first given stands.
 */
#include "app/AutoplayCampaign.h"
#include <algorithm>
#include <cmath>
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/World.h"
#include "level/DefendedPlanet.h"
#include "navigation/LevelSelectWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"

namespace {
bool isResult(int scene) { return scene == scene::LevelWon || scene == scene::LevelFailed; }
// Rounds to one decimal for the records: 83.26 becomes 832.6, then 833, then 83.3.
double tenths(double seconds) { return std::round(seconds * 10) / 10; }

const char* endName(AutoplayCampaign::End e) {
    switch (e) {
    case AutoplayCampaign::End::Finished: return "finished";
    case AutoplayCampaign::End::TriesUsed: return "tries";
    case AutoplayCampaign::End::NoScene: return "no-scene";
    case AutoplayCampaign::End::Stuck: return "stuck";
    case AutoplayCampaign::End::OutOfTime: return "out-of-time";
    }
    return "";
}
}  // namespace

AutoplayCampaign::AutoplayCampaign(int tries, std::function<void(const std::string&)> print)
    : maxTries_(tries), print_(std::move(print)) {}

// The boss scene is tested first, as it gives the world's last level directly. A world with a
// scene per level counts from its first scene; in a world that shares one scene the number comes
// from the cross-scene selection, so it must be read while that selection still holds. A number
// outside the world's levels gives 0, which `watch` takes as "no level here".
int AutoplayCampaign::levelOfScene(kv::Runtime& rt, int scene) {
    World w;
    if (!LevelSelectWorld::worldOfScene(scene, w)) return 0;
    const LevelSelectWorld& s = LevelSelectWorld::of(w);
    int k = 0;
    if (scene == s.bossScene) k = kLevelsPerWorld;
    else if (s.scenePerLevel()) k = scene - s.firstLevelScene + 1;
    else if (s.selection) k = gameState(rt).crossSceneValues.*s.selection;
    if (k < 1 || k > kLevelsPerWorld) return 0;
    return progressValue(w, k);
}

// Levels count from 1, hence the shift before dividing: with 15 levels a world, 15 gives world 0,
// level 15, and 16 gives world 1, level 1.
int AutoplayCampaign::sceneOfLevel(int level) {
    if (level < 1 || level > kWorldCount * kLevelsPerWorld) return -1;
    const World w = static_cast<World>((level - 1) / kLevelsPerWorld);
    return LevelSelectWorld::of(w).sceneOfLevel((level - 1) % kLevelsPerWorld + 1);
}

void AutoplayCampaign::watch(kv::Runtime& rt) {
    if (end_) return;
    const double now = rt.time().unscaledTime;
    const int scene = rt.activeScene();
    // Attempts open and close on a change of scene number, so the steps inside run once per visit,
    // in the frame the change is first seen.
    if (scene != lastScene_) {
        const int from = lastScene_;
        lastScene_ = scene;
        // Leaving the result screen: the attempt is over, with what its rewarded ad paid.
        if (isResult(from) && won_) record(rt);
        if (int level = levelOfScene(rt, scene); level > 0) {
            level_ = level;
            levelScene_ = scene;
            levelStart_ = now;
            won_.reset();
            progressSince_ = now;
            damage_ = 0;
            // -1 means no reading yet: the new planet's first health must not be compared with the
            // last one of the attempt before.
            lastHealth_ = -1;
            platinumAtStart_ = gameState(rt).record.platino;
            bombsAtStart_ = gameState(rt).record.hexabombs;
            shieldsAtStart_ = gameState(rt).record.escudos;
        } else if (isResult(scene) && level_ > 0) {
            won_ = scene == scene::LevelWon;
            levelSeconds_ = now - levelStart_;
            progressSince_ = now;
            // The level's own payment is in the balance already; its rewarded ad comes later.
            const long long paid = *won_ ? gameState(rt).crossSceneValues.PLGanado : 0;
            // The payment is added to the starting balance so that it does not hide spending: 1000
            // at the start, 300 paid and 1100 now means 200 spent. Income from elsewhere could
            // push this below zero, so it stops at 0.
            spent_ = std::max(0LL, platinumAtStart_ + paid - gameState(rt).record.platino);
            bombsUsed_ = std::max(0LL, bombsAtStart_ - gameState(rt).record.hexabombs);
            shieldsUsed_ = std::max(0LL, shieldsAtStart_ - gameState(rt).record.escudos);
        }
    }
    if (level_ > 0 && scene == levelScene_) watchPlanet(rt);
    // Read again in every frame on the result screen, so that an amount raised by the rewarded ad
    // is the one recorded on leaving.
    if (won_ && isResult(scene)) {
        // A failed level pays nothing; its screen hides the amounts left from the last win.
        plWon_ = *won_ ? gameState(rt).crossSceneValues.PLGanado : 0;
        hxWon_ = *won_ ? gameState(rt).crossSceneValues.HXGanado : 0;
        // The first clear of the last level ends the game, whatever its won screen shows next.
        if (*won_ && gameState(rt).record.level >= kWorldCount * kLevelsPerWorld) {
            // Recorded here because the campaign ends now and no later frame would do it.
            record(rt);
            stop(rt, End::Finished, "level " + std::to_string(gameState(rt).record.level) + " reached");
            return;
        }
    }
    // An attempt just left was recorded earlier in this same call, so `tries_` already includes
    // it. Reaching the last level is tested before the limit: a win on the final try counts as
    // finished.
    if (scene == scene::WorldMap) {
        const int next = gameState(rt).record.level + 1;
        if (gameState(rt).record.level >= kWorldCount * kLevelsPerWorld)
            stop(rt, End::Finished, "level " + std::to_string(gameState(rt).record.level) + " reached");
        else if (tries_ >= maxTries_)
            stop(rt, End::TriesUsed, "the limit of " + std::to_string(maxTries_) + " tries, before level " +
                                         std::to_string(next));
        else if (!rt.hasScene(sceneOfLevel(next)))
            stop(rt, End::NoScene, "no scene for level " + std::to_string(next));
        if (end_) return;
    }
    // The clock restarts at a level's start and at its result, lost or won, so repeated losses
    // never count as stuck; one long stay does.
    if (now - progressSince_ > kStuckSeconds)
        stop(rt, End::Stuck, "stuck on scene " + std::to_string(scene) + " for " +
                                 std::to_string(static_cast<int>(kStuckSeconds)) + " s");
}

// Adds up the drops between frames and ignores the rises, so a repair does not cancel damage: 100,
// 70, 100, 90 gives 40.
void AutoplayCampaign::watchPlanet(kv::Runtime& rt) {
    kv::Object* planet = rt.findWithTag(tag::Planet);
    const DefendedPlanet* p = planet ? planet->get<DefendedPlanet>() : nullptr;
    if (!p) return;
    if (lastHealth_ >= 0 && p->health < lastHealth_) damage_ += lastHealth_ - p->health;
    lastHealth_ = p->health;
}

void AutoplayCampaign::stop(kv::Runtime& rt, End why, const std::string& reason) {
    if (end_) return;
    end_ = why;
    reason_ = reason;
    emit("campaign", {{"end", endName(why)},
                      {"reason", reason},
                      {"tries", tries_},
                      {"progress", gameState(rt).record.level},
                      {"seconds", tenths(rt.time().unscaledTime)}});
}

nlohmann::json AutoplayCampaign::holdings(kv::Runtime& rt) {
    const ProgressRecord& r = gameState(rt).record;
    return {{"platino", r.platino},   {"hexa", r.hexa},           {"satelite", r.satelite},
            {"shieldLvl", r.shieldLvl}, {"hexaCannonLvl", r.hexaCannonLvl}, {"user", r.user},
            {"hexabombs", r.hexabombs}, {"escudos", r.escudos},     {"misiles", r.misiles}};
}

// Needs `won_` to be set, as it is dereferenced. Clearing it and `level_` at the end keeps the
// same attempt from being recorded twice.
void AutoplayCampaign::record(kv::Runtime& rt) {
    ++tries_;
    nlohmann::json r = {{"try", tries_},
                        {"level", level_},
                        {"scene", levelScene_},
                        {"won", *won_},
                        {"seconds", tenths(levelSeconds_)},
                        {"plWon", plWon_},
                        {"hxWon", hxWon_},
                        {"damage", damage_},
                        {"spent", spent_},
                        {"bombsUsed", bombsUsed_},
                        {"shieldsUsed", shieldsUsed_},
                        {"progress", gameState(rt).record.level},
                        {"at", tenths(rt.time().unscaledTime)}};
    r.update(holdings(rt));
    emit("attempt", std::move(r));
    won_.reset();
    level_ = 0;
}

void AutoplayCampaign::emit(const std::string& ev, nlohmann::json fields) {
    if (print_) {
        nlohmann::json line = {{"ev", ev}};
        line.update(fields);
        print_(line.dump());
    }
    // Comes last because it moves `fields` away; the printed line above works from a copy and
    // carries the event's name as its own "ev" key.
    kv::Trace::get().emit(ev, std::move(fields));
}
