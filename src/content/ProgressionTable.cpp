/*
 * Builds each world's rows from the world and boss tables: fourteen wave levels, then the boss.
 * The first worldRows call builds all worlds at once, and later calls return references into that
 * static table. The boss end and tutorial rows are returned by value.
 */
#include "content/ProgressionTable.h"
#include <array>
#include "content/BossTable.h"
#include "content/SceneId.h"

namespace {

constexpr int kPlatinumStep = 100;  // each wave level pays this much more than the one before
constexpr int kTutorialPlatinum = 2000;
constexpr int kBossSceneRowHexa = 1;

std::vector<ProgressionRow> buildRows(World w) {
    const WorldDef& p = worldDef(w);
    const BossDef& b = bossOfWorld(w);
    std::vector<ProgressionRow> rows;
    for (int k = 1; k <= kWaveLevelsPerWorld; ++k) {
        ProgressionRow r;
        // Moon level 3 is keyed by scene 23 + 3 - 1 = 25; a world whose levels share one scene
        // needs the level number instead.
        if (p.firstLevelScene > 0) {
            r.keyKind = ProgressionRow::Key::Scene;
            r.key = p.firstLevelScene + k - 1;
        } else {
            r.keyKind = ProgressionRow::Key::LevelSelection;
            r.key = k;
        }
        r.newLevel = progressValue(w, k);
        r.platinum = p.platinumBase + kPlatinumStep * k;
        rows.push_back(r);
    }
    if (w == World::Earth) {
        // Earth level 1 is the tutorial, and a first clear of level 2 also
        // earns the tutorial achievement.
        rows[0] = ProgressionTable::tutorialRow();
        rows[1].setsTutorialAchievement = true;
    }
    ProgressionRow boss;
    boss.key = b.scene;
    boss.newLevel = progressValue(w, kLevelsPerWorld);
    boss.platinum = b.payment;
    boss.hexa = kBossSceneRowHexa;
    rows.push_back(boss);
    return rows;
}

}  // namespace

const std::vector<ProgressionRow>& ProgressionTable::worldRows(World w) {
    static const std::array<std::vector<ProgressionRow>, kWorldCount> tables = [] {
        std::array<std::vector<ProgressionRow>, kWorldCount> t;
        for (int i = 0; i < kWorldCount; ++i) t[i] = buildRows(static_cast<World>(i));
        return t;
    }();
    return tables[worldIndex(w)];
}

ProgressionRow ProgressionTable::bossEndRow(World w) {
    // Relies on buildRows pushing the boss last; changing a copy leaves the shared row's hexa at
    // 1.
    ProgressionRow r = worldRows(w).back();
    r.hexa = kBossEndHexa;
    return r;
}

// Runs while worldRows initialises its static, so it must not call worldRows: re-entering that
// initialisation is undefined behaviour.
ProgressionRow ProgressionTable::tutorialRow() {
    ProgressionRow r;
    r.key = scene::Tutorial;
    r.newLevel = progressValue(World::Earth, 1);
    r.platinum = kTutorialPlatinum;
    r.setsTutorialAchievement = true;
    return r;
}

