/*
 * Plays sound effects by name from one player that survives scene changes. The first to wake
 * claims the shared reference and builds its channels; later copies leave awake() before that
 * point.
 */
#include "audio/FXManager0.h"
#include "audio/NamedSoundList.h"
#include "audio/SoundSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/ScreenSleep.h"
#include "state/GameState.h"

void FXManager0::awake() {
    object().dontDestroyOnLoad();
    Shared& shared = FXManager0::shared(runtime());
    if (shared.instanceFX) {
        object().destroy();
        return;
    }
    shared.instanceFX = ref<FXManager0>();
    kv::ScreenSleep::neverSleep();
    auto& prefs = runtime().prefs();
    SoundSettings::ensureEffectVolume(prefs);
    shared.volFX = SoundSettings::effectVolume(prefs);
    NamedSoundList::createChannels(object(), soundsFX, [](const SoundFX& s) { return s.nameFX; });
}

void FXManager0::update() {
    // Rereads the stored setting on each frame, so a changed volume reaches volFX without a call;
    // a copy that is not the live player leaves it alone.
    if (isLive()) shared(runtime()).volFX = SoundSettings::effectVolume(runtime().prefs());
}

void FXManager0::PlaySoundFX(const std::string& name) {
    SoundFX* fx = NamedSoundList::find(soundsFX, name, [](const SoundFX& s) { return s.nameFX; });
    // An unknown name makes no sound and leaves no trace entry.
    if (!fx) return;
    fx->PlayFX();
    kv::Trace::get().emit("sfx", {{"name", name}});
}

FXManager0::Shared& FXManager0::shared(kv::Runtime& rt) { return gameState(rt).part<Shared>(); }

kv::Ref<FXManager0> FXManager0::Take(kv::Runtime& rt) {
    kv::Ref<FXManager0> player = live(rt);
    // The log line is only a notice: the caller still gets the empty reference and must test it
    // before use.
    if (!player) kv::Log::info("No hay manager de sonidoFX");
    return player;
}
