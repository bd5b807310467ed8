#pragma once
// The arsenal's templates: the HexaCannon's beam, muzzle burst and
// crosshair, the missile and its explosion, the HexaBomb, its target zone and
// the black hole, the shield and its bursts, and the sounds they carry.
// Weapon objects with colliders are spawned behind the actors (see
// ArsenalAim); their looks sit on children in front.
namespace kv { class Runtime; }

class ArsenalTemplates {
public:
    static constexpr const char* kBeam = "HexaCannonBeam";
    static constexpr const char* kBeamCollider = "HexaCannonBeamCollider";
    static constexpr const char* kMuzzle = "HexaCannonMuzzle";
    static constexpr const char* kCrosshair = "Crosshair";
    static constexpr const char* kMissile = "Missile";
    static constexpr const char* kMissileExplosion = "MissileExplosion";
    static constexpr const char* kMissileExplosionSound = "MissileExplosionSound";
    static constexpr const char* kHexaBomb = "HexaBomb";
    static constexpr const char* kHexaBombTarget = "HexaBombTarget";
    static constexpr const char* kLaunchSound = "HexaBombLaunchSound";
    static constexpr const char* kBlackHole = "BlackHole";
    static constexpr const char* kBlackHoleSound = "BlackHoleSound";
    static constexpr const char* kShield = "Shield";
    static constexpr const char* kShieldBurst = "ShieldBurst";
    static constexpr const char* kEmpBurst = "ShieldEmpBurst";
    static constexpr const char* kEmpSound = "ShieldEmpSound";

    // World sizes the scene lays the weapons out with.
    static constexpr float kShieldRadius = 1.9f;
    static constexpr float kBeamLength = 24.f;
    static constexpr float kBeamHalfWidth = 0.3f;
    static constexpr float kRingRadius = 2.3f;   // the black hole's pull
    static constexpr float kCoreRadius = 0.35f;  // the black hole's core
    static constexpr float kBombMass = 0.01f;    // with the launch force of 4: 8 units a second

    static void registerAll(kv::Runtime& rt);
};
