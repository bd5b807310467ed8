/*
 * Plays effects by name through channels made once in awake(), and keeps the effect volume in the
 * game's state, where a SoundFX reads it as it plays. update() refreshes that volume from the
 * preference store, so a changed setting reaches the next effect played.
 */
#include "audio/SoundEffectPlayer.h"
#include <algorithm>
#include <cmath>
#include "audio/NamedSoundList.h"
#include "audio/SoundSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/ScreenSleep.h"
#include "state/GameState.h"

void SoundEffectPlayer::awake() {
    object().dontDestroyOnLoad();
    Shared& shared = SoundEffectPlayer::shared(runtime());
    // A player is already registered, so this copy goes before it makes channels or touches the
    // shared volume.
    if (shared.instanceFX) {
        object().destroy();
        return;
    }
    shared.instanceFX = ref<SoundEffectPlayer>();
    kv::ScreenSleep::neverSleep();
    auto& prefs = runtime().prefs();
    SoundSettings::ensureEffectVolume(prefs);
    shared.volFX = SoundSettings::effectVolume(prefs);
    NamedSoundList::createChannels(object(), soundsFX, [](const SoundFX& s) { return s.nameFX; });
}

void SoundEffectPlayer::update() {
    if (isLive()) shared(runtime()).volFX = SoundSettings::effectVolume(runtime().prefs());
}

float SoundEffectPlayer::panAt(float x) {
    constexpr float kHalfWidth = 4.5f, kWidest = 0.6f;
    // std::clamp would pass a NaN on to the channel's pan.
    if (!std::isfinite(x)) return 0.f;
    // x = 2.25 gives 0.6 * 0.5 = 0.3; x = -9 is clamped to -1 and gives -0.6.
    return kWidest * std::clamp(x / kHalfWidth, -1.f, 1.f);
}

void SoundEffectPlayer::PlaySoundFX(const std::string& name, std::optional<float> x) {
    SoundFX* fx = NamedSoundList::find(soundsFX, name, [](const SoundFX& s) { return s.nameFX; });
    if (!fx) return;
    fx->PlayFX(x ? panAt(*x) : 0.f);
    kv::Trace::get().emit("sfx", {{"name", name}});
}

SoundEffectPlayer::Shared& SoundEffectPlayer::shared(kv::Runtime& rt) { return gameState(rt).part<Shared>(); }

kv::Ref<SoundEffectPlayer> SoundEffectPlayer::Take(kv::Runtime& rt) {
    kv::Ref<SoundEffectPlayer> player = live(rt);
    if (!player) kv::Log::info("No hay manager de sonidoFX");
    return player;
}
