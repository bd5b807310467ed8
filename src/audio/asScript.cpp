/*
 * Keeps one music player across scenes through the static instanceM. The first awake claims it,
 * later copies destroy themselves, and start and update act only for the claimed player.
 */
#include "audio/asScript.h"
#include "audio/SoundSettings.h"
#include "content/Tags.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "state/ProcessState.h"

void asScript::awake() {
    if (!Music)
        if (auto* own = object().get<PlaybackChannel>()) Music = own->ref<PlaybackChannel>();
    auto& prefs = runtime().prefs();
    SoundSettings::ensureMusicVolume(prefs);
    if (PlaybackChannel* ch = Music.get()) {
        ch->setVolume(SoundSettings::musicVolume(prefs));
        // At the default spread the factor is 0.95 to 1, drawn once per player.
        ch->setPitch(pitchM * (1 + kv::Random::range(-randomPitchM / 2, 0.f)));
    }
    object().dontDestroyOnLoad();
    if (instanceM) {
        object().destroy();
        return;
    }
    instanceM = ref<asScript>();
}

void asScript::start() {
    // A copy already marked for removal must not start a second song over the first.
    if (!live()) return;
    if (PlaybackChannel* ch = Music.get()) ch->Play();
}

void asScript::update() {
    if (!live()) return;
    if (PlaybackChannel* ch = Music.get()) ch->setVolume(SoundSettings::musicVolume(runtime().prefs()));
}

void asScript::PauseMusic() {
    if (PlaybackChannel* ch = Music.get()) ch->Pause();
}

void asScript::UnPauseMusic() {
    if (PlaybackChannel* ch = Music.get()) ch->UnPause();
}

asScript* asScript::Find() {
    // With no claimed player, the tag search can still find one in the current scene.
    if (auto* p = instanceM.get()) return p;
    if (!kv::Runtime::hasCurrent()) return nullptr;
    kv::Object* o = kv::Runtime::current().findWithTag(tag::MusicPlayer);
    return o ? o->get<asScript>() : nullptr;
}

kv::Ref<asScript> asScript::instanceM;

namespace {
// Registers the reset during static initialisation, so that instanceM can be emptied along with
// the other process state.
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&asScript::ResetStatics);
}  // namespace

void asScript::ResetStatics() { instanceM.reset(); }
