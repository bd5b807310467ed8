#pragma once
// The arsenal's templates: the HexaCannon's beam, muzzle burst and
// crosshair, the missile and its explosion, the HexaBomb, its target zone and
// the black hole, the shield and its bursts, and the sounds they carry.
// Weapon objects with colliders are spawned behind the actors (see
// ArsenalAim); their looks sit on children in front.
namespace kv { class Runtime; }

class ArsenalTemplates {
public:
    // World sizes the scene lays the weapons out with.
    static constexpr float kShieldRadius = 1.9f;
    static constexpr float kBeamLength = 24.f;
    static constexpr float kBeamHalfWidth = 0.3f;
    static constexpr float kRingRadius = 2.3f;   // the black hole's pull
    static constexpr float kCoreRadius = 0.35f;  // the black hole's core
    static constexpr float kBombMass = 0.01f;    // with the launch force of 4: 8 units a second

    static void registerAll(kv::Runtime& rt);
};
