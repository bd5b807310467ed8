/*
 * Turns upgrade levels into weapon timings by straight-line formulas, and moves one weapon from
 * stock to its usage count. The formulas are pure; the tutorial check and the spending go through
 * the runtime's game state.
 */
#include "arsenal/ArsenalTables.h"
#include "state/SaturatingAdd.h"
#include "state/ProgressSaver.h"
#include "state/Player.h"
#include "content/SceneId.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {
bool upgradeLevel(int level) { return level >= 0 && level <= ArsenalTables::kMaxUpgrade; }
}  // namespace

// Level 4 gives 30 - 8 = 22 seconds; level 11 gives nullopt.
std::optional<float> ArsenalTables::cannonRecharge(int level) {
    if (!upgradeLevel(level)) return std::nullopt;
    return 30.f - 2.f * static_cast<float>(level);
}

std::optional<float> ArsenalTables::shieldTime(int level) {
    if (!upgradeLevel(level)) return std::nullopt;
    return 3.5f + static_cast<float>(level);
}

// Level 3 gives 20 - 4.5 = 15.5 seconds.
std::optional<float> ArsenalTables::satelliteWait(int level) {
    if (!upgradeLevel(level)) return std::nullopt;
    return 20.f - 1.5f * static_cast<float>(level);
}

bool ArsenalTables::isSalvoSize(int misiles) {
    return misiles == 3 || misiles == 5 || misiles == 7 || misiles == 9 || misiles == 11;
}

bool ArsenalTables::inTutorial(kv::Runtime& rt) { return gameState(rt).crossSceneValues.escenaActiva == scene::Tutorial; }

// Both names must be ones that Player::field finds. The stock is not checked here, so the caller
// makes sure it is above zero first.
void ArsenalTables::spendOne(kv::Runtime& rt, std::string_view stock, std::string_view count) {
    const Player::Field& spent = *Player::field(stock);
    const Player::Field& counted = *Player::field(count);
    ProgressSaver::SaveStep(rt, [&rt, &spent, &counted] {
        ProgressRecord& record = gameState(rt).record;
        spent.value(record) -= 1;
        counted.value(record) = saturatingAdd(counted.value(record), 1);
        spent.save(rt);
        counted.save(rt);
    });
}
