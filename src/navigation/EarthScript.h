#pragma once
// Earth's level select (scene 4): a scene per level, 8 (the tutorial) to 22 (boss 1).
#include "content/SceneId.h"
#include "navigation/LevelSelectScript.h"

class EarthScript : public LevelSelectScript {
public:
    EarthScript() : LevelSelectScript(World::Earth) {}

    // Button n (1-15): records earthLevelSelected and loads scene n + 7.
    void WaveButton(int n) { chooseLevel(n + scene::Tutorial - 1, n); }
    // Straight into the tutorial, without the loading panel.
    void GoToTutorial();
    void pressLevel(int levelInWorld) override { WaveButton(levelInWorld); }
};
