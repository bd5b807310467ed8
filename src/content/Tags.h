#pragma once
// The tags scene objects carry; contact and search rules test them.
namespace tag {

inline constexpr const char* Enemy = "Enemy";                  // asteroids and other ordinary attackers
inline constexpr const char* EnemyTutorial = "EnemyTutorial";  // missile targets only
inline constexpr const char* Enemy2 = "Enemy2";                // missile targets only
inline constexpr const char* Diamond = "Diamond";
inline constexpr const char* Debris = "Escombros";
inline constexpr const char* Boss = "Boss";
inline constexpr const char* Boss2 = "Boss2";                  // its contact destroys the planet
inline constexpr const char* Boss2Pull = "Boss2Externo";       // boss 2's pulling zone
inline constexpr const char* BossLaser = "BossLaser";          // boss 1's beam
inline constexpr const char* SmallLaser = "Lasercito";
inline constexpr const char* Emp = "EMP";
inline constexpr const char* Beam = "Laser";                   // the HexaCannon beam
inline constexpr const char* Missile = "Missile";
inline constexpr const char* Shield = "Shield";
inline constexpr const char* Planet = "Tierra";
inline constexpr const char* RotatingMoon = "RotatingMoon";
inline constexpr const char* BlackHoleRing = "AgujeroExterno"; // a black hole's outer ring
inline constexpr const char* HexaBomb = "HexaBomb";                // a HexaBomb in flight
inline constexpr const char* HexaBombTarget = "HexaBombTarget";
inline constexpr const char* FlashOverlay = "ImagenFlasheo";
inline constexpr const char* MusicPlayer = "Audio";
inline constexpr const char* MainCamera = "MainCamera";

}  // namespace tag
