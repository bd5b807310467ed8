#pragma once

// A level's entry in its world's progression table.
struct ProgressionRow {
    enum class Key { Scene, LevelSelection };
    Key keyKind = Key::Scene;
    int key = 0;       // a build number, or the world's level selection 1-14
    int newLevel = 0;  // `level` after the first clear
    int platinum = 0;
    int hexa = 0;      // 1 on the boss-scene rows of the world spawners
    bool setsTutorialAchievement = false;

    bool bossScene() const { return hexa > 0; }
};
