#pragma once
// The combat scene every level shares: the sound-effect player and the level
// song, the camera rig, the starry sky, the planet (tag "Tierra") at the
// centre with its health bar, health slider and repair button, the moon that
// circles it in the levels given one, the flash overlay and the control panel
// with places for the weapon buttons. What differs per world is its
// CombatLook; the spawners are added by the level scenes.
#include "content/World.h"

class DefendedPlanet;
namespace kv {
class Runtime;
}

class CombatScene {
public:
    static constexpr float kPlanetRadius = 1.25f;   // world units
    static constexpr float kMoonOrbit = 2.6f;
    static constexpr float kMoonRadius = 0.34f;
    static constexpr float kMoonDegreesPerStep = 0.45f;  // a turn in 16 s
    // Names the in-level controls are found by (the weapon places stay empty
    // until the weapons fill them).
    static constexpr const char* kControlPanel = "PanelControl";
    static constexpr const char* kRepairButton = "BotonRepair";
    static constexpr const char* kShieldButton = "BotonRojo";
    static constexpr const char* kGreyButton = "BotonGris";
    static constexpr const char* kHexaGroup = "HexaGroup";
    static constexpr const char* kBombGroup = "HexaBombGroup";
    static constexpr const char* kHealthBar = "ImagenVida";
    static constexpr const char* kHealthSlider = "SliderHealth";
    static constexpr const char* kLevelTitle = "TextoNivel";
    static constexpr const char* kPlatinumChip = "PlatinoChip";
    static constexpr const char* kPlatinumAmount = "PlatinoNumber";
    // The control row's band along the bottom of the 1080 x 1920 screen, in
    // reference pixels: the field the attackers cross ends above it.
    static constexpr float kControlRowHeight = 380;

    // levelInWorld: 1-15, or 0 for the scene that levels 1-14 of a world share
    // (its title names the level the world's selection holds).
    static DefendedPlanet& build(kv::Runtime& rt, World w, int levelInWorld);
};
