#pragma once
// Pays a won level by the progression table: the full reward and the new
// `level` on a first clear, a small replay reward otherwise. Writes PLGanado
// and HXGanado for the result screen and saves what it changed, as one step;
// a payment that could not be stored pays nothing, in memory either. The callers
// decide when a win counts (planet alive, not yet rewarded) and load the
// result screen.
#include <functional>
#include "content/ProgressionRow.h"
#include "content/World.h"

struct LevelPayment {
    int platinum = 0;
    int hexa = 0;
    bool firstClear = false;
};

namespace kv { class Runtime; }

class LevelReward {
public:
    // A world spawner's win: the first row of the world whose key matches the
    // scene (or the level selection) and whose new level is above `level`.
    static LevelPayment payWorldSpawnerWin(kv::Runtime& rt, World w, int scene, int levelSelection);
    // A boss beaten: its row while `escenaActiva` is the boss scene and `level`
    // is below the row's value, else the boss replay reward.
    static LevelPayment payBossEnd(kv::Runtime& rt, World w);
    // The tutorial's win: its row while `escenaActiva` is the tutorial scene, by the
    // world spawners' rule.
    static LevelPayment payTutorial(kv::Runtime& rt);

private:
    static LevelPayment applyFirstClear(kv::Runtime& rt, const ProgressionRow& row);
    static LevelPayment applyReplay(kv::Runtime& rt, int platinum);
    static LevelPayment pay(kv::Runtime& rt, int platinum, int hexa, bool firstClear, const std::function<void()>& change);
};
