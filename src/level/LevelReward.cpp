#include "level/LevelReward.h"
#include "content/ProgressionTable.h"
#include "state/Controlador.h"
#include "state/Player.h"
#include "state/SLM.h"
#include "state/SaturatingAdd.h"

namespace {
bool keyMatches(const ProgressionRow& row, int scene, int levelSelection) {
    return row.keyKind == ProgressionRow::Key::Scene ? row.key == scene : row.key == levelSelection;
}
}  // namespace

LevelPayment LevelReward::payWorldSpawnerWin(World w, int scene, int levelSelection) {
    for (const auto& row : ProgressionTable::worldRows(w))
        if (keyMatches(row, scene, levelSelection) && row.newLevel > Player::level) return applyFirstClear(row);
    return applyReplay(ProgressionTable::kReplayPlatinum);
}

LevelPayment LevelReward::payBossEnd(World w) {
    ProgressionRow row = ProgressionTable::bossEndRow(w);
    if (Controlador::escenaActiva == row.key && Player::level < row.newLevel) return applyFirstClear(row);
    return applyReplay(ProgressionTable::kBossReplayPlatinum);
}

LevelPayment LevelReward::payTutorial() {
    ProgressionRow row = ProgressionTable::tutorialRow();
    if (Controlador::escenaActiva == row.key && row.newLevel > Player::level) return applyFirstClear(row);
    return applyReplay(ProgressionTable::kReplayPlatinum);
}

LevelPayment LevelReward::applyFirstClear(const ProgressionRow& row) {
    Player::level = row.newLevel;
    Player::platino = saturatingAdd(Player::platino, row.platinum);
    if (row.hexa > 0) Player::hexa = saturatingAdd(Player::hexa, row.hexa);
    Controlador::PLGanado = row.platinum;
    Controlador::HXGanado = row.hexa;
    SLM::Save_level();
    SLM::Save_platino();
    if (row.hexa > 0) SLM::Save_hexa();
    if (row.setsTutorialAchievement) {
        Player::tutorialCompletadoA = 1;
        SLM::Save_tutorialCompletadoA();
    }
    return {row.platinum, row.hexa, true};
}

LevelPayment LevelReward::applyReplay(int platinum) {
    Player::platino = saturatingAdd(Player::platino, platinum);
    Controlador::PLGanado = platinum;
    Controlador::HXGanado = 0;
    SLM::Save_platino();
    return {platinum, 0, false};
}
