#pragma once
// Puts the arsenal into a combat scene: the HexaCannon turret, the satellite,
// the HexaBomb launcher and the shield's place in the world; their buttons and
// counters in the places of the scene's control panel; the pause
// button and the pause panel with the in-level settings. Call it after the
// scene's Player (the arsenal reads the progress record when it is created)
// and its wave spawners.
#include "scenes/CombatScene.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv
class HexaCannon;
class HexaBombLauncherScript;
class RedButtonScript;
class SatelliteScript;

class ArsenalPanel {
public:
    // Names of the buttons (what `press NAME` in an input script and the bot use).
    static constexpr const char* kCannonButton = "HexaCannonButton";
    static constexpr const char* kBombButton = "HexaBombButton";
    static constexpr const char* kShieldButton = "RedButton";
    static constexpr const char* kPauseButton = "PauseButton";
    static constexpr const char* kResumeButton = "ResumeButton";
    static constexpr const char* kMenuButton = "MenuButton";
    static constexpr const char* kRetryButton = "RetryButton";
    static constexpr const char* kPausePanel = "PausePanel";
    // The places in the combat scene's control panel the controls go into;
    // made when the scene has none. The planet hides the cannon's and the
    // shield's when it is destroyed.
    static constexpr const char* kControlPanel = CombatScene::kControlPanel;
    static constexpr const char* kCannonPlace = CombatScene::kHexaGroup;
    static constexpr const char* kShieldPlace = CombatScene::kShieldButton;
    static constexpr const char* kBombPlace = CombatScene::kBombGroup;

    struct Parts {
        HexaCannon* cannon = nullptr;
        SatelliteScript* satellite = nullptr;
        HexaBombLauncherScript* launcher = nullptr;
        RedButtonScript* redButton = nullptr;
        kv::Object* cannonControls = nullptr;  // the cannon's button and charge ring
        kv::Object* shieldControls = nullptr;  // the red button and its counter
        kv::Object* bombControls = nullptr;
        kv::Object* pausePanel = nullptr;
    };

    // `canvas` is the scene's UI canvas object.
    static Parts add(kv::Runtime& rt, kv::Object& canvas);
};
