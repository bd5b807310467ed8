#pragma once
// The hit convention every destructible enemy and every boss follows: what a
// tap does, how a kill is counted, the screen flash, the haptic pulse and the
// objects a death leaves behind. Enemies get it through Destructible; a boss
// that has its own death keeps one of these and calls the rules it needs.
#include <optional>
#include <string>
#include "content/Palette.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class FlashImageScript;
class SoundEffectPlayer;

namespace kv {
class Object;
class Runtime;
}  // namespace kv

class HitConvention {
public:
    // A tap this far past an attacker's drawn outline still hits it: about half a
    // fingertip on a phone. Attackers whose collider is drawn bigger add the margin.
    static constexpr float kFingerReach = 0.3f;
    static constexpr int kTapDamage = 25;
    static constexpr double kRemainsSeconds = 3;    // remains of a kill by taps
    static constexpr double kExplosionSeconds = 2;  // explosion and its sound after a weapon kill

    kv::Ref<FlashImageScript> flashOverlay;
    kv::Color _newColor = Palette::white;  // the colour of the flash this enemy causes
    kv::Ref<SoundEffectPlayer> soundEffects;

    // When the owner starts: the vibration service, the scene's flash overlay
    // and the sound-effect player (logged when there is none).
    void SetUp(kv::Runtime& rt);

    // A tap: logged, its sound, its damage off `health`. Nothing at all while
    // the game is paused; false then.
    bool TapDamage(kv::Runtime& rt, int& health, int damage, const std::string& sound);

    // A kill adds one to the destroyed-asteroid statistic and the level score;
    // kinds that are not counted in the tutorial pass false.
    static void CountKill(kv::Runtime& rt, bool countsInTutorial);

    // The hit flash in this enemy's colour; a new flash replaces one in progress.
    void FlashScreen();
    // With the x of where it happened, the effect sounds from that side.
    void Play(const std::string& effect, std::optional<float> x = std::nullopt);

    // A copy of a template at a place, removed after `seconds`; none for an
    // empty name, so a template that sets no effect simply shows none.
    static kv::Ref<kv::Object> SpawnFor(kv::Runtime& rt, const std::string& templateName, kv::Vec3 at, kv::Quat rotation,
                                        double seconds);
};
