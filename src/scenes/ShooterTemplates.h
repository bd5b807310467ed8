#pragma once
// The templates of Callisto's shooters: the drone (tag "Enemy"; two barrels
// under a hull with an amber eye, facing the planet), the capsule (tag
// "Enemy"; a pod with a barrel above and one below, so it looks the same
// after every half turn), the two small lasers (tag "Lasercito") and their
// effects: the shot's sound, the impacts on the planet and on a shield, the
// wreckage and explosions (each explosion carries its own sound).
namespace kv {
class Runtime;
}

class ShooterTemplates {
public:
    // Sizes in world units; masses turn the lasers' launch push into their speed.
    static constexpr float kDroneRadius = 0.5f;
    static constexpr float kCapsuleRadius = 0.55f;
    static constexpr float kCapsuleMass = 1.f;        // the ram's push gives it about 4.4 units a second
    static constexpr float kLaserLength = 0.42f;
    static constexpr float kLaserMass = 3.5f;         // the launch push gives about 5 units a second

    static void registerAll(kv::Runtime& rt);
};
