#pragma once
// The templates of debris and diamonds: big and small metal wreckage (tag
// "Escombros"; a big piece breaks into two small ones) and the spinning
// crystal (tag "Diamond"), each with a physics body for the pushes and the
// boss's drop, flying at the planet; and their effects: the metal a small
// piece leaves, the sparks of a big one breaking, the diamond's shards and the
// explosions of beam kills.
namespace kv {
class Runtime;
}

class DebrisTemplates {
public:
    // Sizes are the drawn radii in world units; speeds in world units per second.
    static constexpr float kBigRadius = 0.62f;
    static constexpr float kSmallRadius = 0.36f;
    static constexpr float kDiamondRadius = 0.58f;  // from the centre to the lower tip
    static constexpr float kBigSpeed = 0.85f;
    static constexpr float kSmallSpeed = 1.05f;
    static constexpr float kDiamondSpeed = 0.7f;

    static void registerAll(kv::Runtime& rt);
};
