#pragma once
// The achievements screen (scene 51): a row per achievement with its count,
// the next threshold and five medals, dimmed until reached, each with its
// claim button over it; the tutorial's row with one medal; the reward panel
// with its stars; back to the hub.
namespace kv {
class Runtime;
}

class AchievementsScene {
public:
    static void assemble(kv::Runtime& rt);
    static void registerScene(kv::Runtime& rt);
};
