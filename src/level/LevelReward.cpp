/*
 * Picks the reward for a win and stores it. The three public methods look for a progression row
 * that fits the scene or selection and raises the player's level, then go to applyFirstClear() or,
 * failing that, applyReplay(). Both wrap their changes and save calls in a function that pay()
 * hands to ProgressSaver as one step, so a new reward field must be changed and saved inside that
 * function.
 */
#include "level/LevelReward.h"
#include "content/ProgressionTable.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"
#include "state/SaturatingAdd.h"

namespace {
bool keyMatches(const ProgressionRow& row, int scene, int levelSelection) {
    return row.keyKind == ProgressionRow::Key::Scene ? row.key == scene : row.key == levelSelection;
}
}  // namespace

LevelPayment LevelReward::payWorldSpawnerWin(kv::Runtime& rt, World w, int scene, int levelSelection) {
    // The first fitting row in table order wins. At record level 5 a row with newLevel 5 is passed
    // over and one with newLevel 6 pays.
    for (const auto& row : ProgressionTable::worldRows(w))
        if (keyMatches(row, scene, levelSelection) && row.newLevel > gameState(rt).record.level) return applyFirstClear(rt, row);
    return applyReplay(rt, ProgressionTable::kReplayPlatinum);
}

LevelPayment LevelReward::payBossEnd(kv::Runtime& rt, World w) {
    ProgressionRow row = ProgressionTable::bossEndRow(w);
    if (gameState(rt).crossSceneValues.escenaActiva == row.key && gameState(rt).record.level < row.newLevel) return applyFirstClear(rt, row);
    return applyReplay(rt, ProgressionTable::kBossReplayPlatinum);
}

LevelPayment LevelReward::payTutorial(kv::Runtime& rt) {
    ProgressionRow row = ProgressionTable::tutorialRow();
    if (gameState(rt).crossSceneValues.escenaActiva == row.key && row.newLevel > gameState(rt).record.level) return applyFirstClear(rt, row);
    return applyReplay(rt, ProgressionTable::kReplayPlatinum);
}

LevelPayment LevelReward::applyFirstClear(kv::Runtime& rt, const ProgressionRow& row) {
    // row is captured by reference, and payBossEnd() and payTutorial() pass a local one, so the
    // function must run before pay() returns and must not be kept.
    return pay(rt, row.platinum, row.hexa, true, [&rt, &row] {
        gameState(rt).record.level = row.newLevel;
        gameState(rt).record.platino = saturatingAdd(gameState(rt).record.platino, row.platinum);
        if (row.hexa > 0) gameState(rt).record.hexa = saturatingAdd(gameState(rt).record.hexa, row.hexa);
        ProgressSaver::Save_level(rt);
        ProgressSaver::Save_platino(rt);
        if (row.hexa > 0) ProgressSaver::Save_hexa(rt);
        if (row.setsTutorialAchievement) {
            gameState(rt).record.tutorialCompletadoA = 1;
            ProgressSaver::Save_tutorialCompletadoA(rt);
        }
    });
}

LevelPayment LevelReward::applyReplay(kv::Runtime& rt, int platinum) {
    return pay(rt, platinum, 0, false, [&rt, platinum] {
        gameState(rt).record.platino = saturatingAdd(gameState(rt).record.platino, platinum);
        ProgressSaver::Save_platino(rt);
    });
}

// A payment is stored whole or not at all. One that could not be stored is undone in memory
// too and the result screen shows nothing paid: the level can be won again for the same reward.
LevelPayment LevelReward::pay(kv::Runtime& rt, int platinum, int hexa, bool firstClear, const std::function<void()>& change) {
    const bool stored = ProgressSaver::SaveStep(rt, change);
    const LevelPayment paid = stored ? LevelPayment{platinum, hexa, firstClear} : LevelPayment{};
    // Written on failure too, as zeros, so the result screen cannot show the amounts of an earlier
    // win.
    gameState(rt).crossSceneValues.PLGanado = paid.platinum;
    gameState(rt).crossSceneValues.HXGanado = paid.hexa;
    return paid;
}
