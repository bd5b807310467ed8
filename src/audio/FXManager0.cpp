/*
 * Keeps a single effect player in a static reference: the first one to awake claims it, makes a
 * channel for each sound and refreshes the shared volume every frame. Components fetch that player
 * with Take and ask it for sounds by name. The static values outlast any one runtime, so a reset
 * function is registered to bring them back to their starting state.
 */
#include "audio/FXManager0.h"
#include "audio/NamedSoundList.h"
#include "audio/SoundSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/ScreenSleep.h"
#include "state/ProcessState.h"

void FXManager0::awake() {
    object().dontDestroyOnLoad();
    // A duplicate leaves before it makes channels or touches the shared volume, so the first
    // player's state is untouched.
    if (instanceFX) {
        object().destroy();
        return;
    }
    instanceFX = ref<FXManager0>();
    kv::ScreenSleep::neverSleep();
    auto& prefs = runtime().prefs();
    // Runs before the first read of the effect volume, which the next line takes from the same
    // store.
    SoundSettings::ensureEffectVolume(prefs);
    volFX = SoundSettings::effectVolume(prefs);
    NamedSoundList::createChannels(object(), soundsFX, [](const SoundFX& s) { return s.nameFX; });
}

void FXManager0::update() {
    // Only the registered player writes the shared volume; a duplicate awaiting removal does not.
    if (live()) volFX = SoundSettings::effectVolume(runtime().prefs());
}

void FXManager0::PlaySoundFX(const std::string& name) {
    SoundFX* fx = NamedSoundList::find(soundsFX, name, [](const SoundFX& s) { return s.nameFX; });
    // An unknown name ends here, so the trace lists only effects that were found.
    if (!fx) return;
    fx->PlayFX();
    kv::Trace::get().emit("sfx", {{"name", name}});
}

kv::Ref<FXManager0> FXManager0::instanceFX;
float FXManager0::volFX = 1.f;

namespace {
// The initializer runs for its side effect, registering the reset during static initialization;
// the bool itself is never read.
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&FXManager0::ResetStatics);
}  // namespace

kv::Ref<FXManager0> FXManager0::Take() {
    // The empty reference is still returned after the message, so callers have to test it before
    // use.
    if (!instanceFX) kv::Log::info("No hay manager de sonidoFX");
    return instanceFX;
}

void FXManager0::ResetStatics() {
    instanceFX.reset();
    volFX = 1.f;
}
