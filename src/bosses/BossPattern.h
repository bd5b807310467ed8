#pragma once
// The steps every boss fight shares besides the damage (BossDamage) and the
// health colours (BossHealthColour): the intro with its alert and caption, the
// arrival glide to the firing position, the death that runs its destruction
// once, and the level end that pays the boss's row once, after the boss is
// down and only while the planet stands, then shows the level-won screen.
#include <string>
#include "content/World.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SoundEffectPlayer;
namespace kv {
class Component;
class Object;
class Runtime;
}  // namespace kv

class BossPattern {
public:
    static constexpr const char* kAlert = "alert";
    static constexpr double kIntroSeconds = 4;    // the caption shows this long
    static constexpr double kArrivalSeconds = 8;  // the glide to the firing position
    static constexpr double kResultDelay = 6;     // seconds from the reward to the level-won screen

    // Plays the alert and shows the caption; the owner's delayed call
    // `hideCall` hides it again after the intro time.
    static void Intro(kv::Component& owner, SoundEffectPlayer* fx, const kv::Ref<kv::Object>& caption,
                      const std::string& hideCall);

    // Glides the boss to its firing position (out-cubic) and waits until it is there.
    static kv::Routine Arrive(kv::Object& boss, kv::Vec3 firingPosition);

    // The death check of a frame: once the health is gone the boss is down;
    // true exactly once, when its destruction must run now.
    static bool DeathOnce(bool healthGone, bool& bossAlive, bool& destructionDone);

    // The level end, run every frame by whoever owns it: nothing while the boss
    // lives, the planet is destroyed or the reward is paid; else pays the
    // world's boss row (a first clear) or the replay reward, and loads the
    // level-won screen 6 s later by the owner's delayed call "Escena06". True
    // when it paid.
    static bool LevelEnd(kv::Component& owner, World w, bool bossAlive, bool& rewardGiven);
    static void LoadLevelWonScene(kv::Runtime& rt);
};
