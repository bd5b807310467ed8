/*
 * Applies the shared rules of a hit to the game state, the sounds and the screen. SetUp has to run
 * first, because it fills the overlay and sound-player references that the flash and the sounds
 * use. Counting and spawning are static and need no set-up, so code that keeps no HitConvention
 * can use them too.
 */
#include "enemies/HitConvention.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/FlashImageScript.h"
#include "audio/Haptics.h"
#include "content/SceneId.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/SaturatingAdd.h"
#include "state/Player.h"

void HitConvention::SetUp(kv::Runtime& rt) {
    Haptics::Prepare();
    flashOverlay = FlashImageScript::Find(rt);
    soundEffects = SoundEffectPlayer::Take(rt);
}

bool HitConvention::TapDamage(kv::Runtime& rt, int& health, int damage, const std::string& sound) {
    if (gameState(rt).crossSceneValues.juegoPausado) return false;
    kv::Log::info("Recibiendo dano on touch");
    Play(sound, rt.pointerWorld().x);
    // Not clamped: 10 health less 25 gives -15, so callers must test for zero or less, not for
    // zero. Removing the enemy is left to them.
    health -= damage;
    return true;
}

void HitConvention::CountKill(kv::Runtime& rt, bool countsInTutorial) {
    CrossSceneState& values = gameState(rt).crossSceneValues;
    // Outside the tutorial the flag makes no difference and the kill counts.
    if (!countsInTutorial && values.escenaActiva == scene::Tutorial) return;
    gameState(rt).record.asteroidesDestruidos = saturatingAdd(gameState(rt).record.asteroidesDestruidos, 1);
    values.score = saturatingAdd(values.score, 1);
}

void HitConvention::FlashScreen() {
    // Without an overlay the flash is skipped and the kill goes on.
    if (FlashImageScript* f = flashOverlay.get())
        f->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, _newColor);
}

void HitConvention::Play(const std::string& effect, std::optional<float> x) {
    if (effect.empty()) return;  // a kind whose explosion carries its own sound plays no named one
    SoundEffectPlayer::play(soundEffects, effect, x);
}

kv::Ref<kv::Object> HitConvention::SpawnFor(kv::Runtime& rt, const std::string& templateName, kv::Vec3 at,
                                            kv::Quat rotation, double seconds) {
    if (templateName.empty()) return {};
    kv::Ref<kv::Object> made = rt.spawn(templateName, at, rotation);
    // This removal is delayed, so the returned reference can still be used in the meantime; it is
    // empty if the spawn gave nothing.
    if (kv::Object* o = made.get()) o->destroy(static_cast<float>(seconds));
    return made;
}
