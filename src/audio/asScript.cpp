/*
 * Plays the music that goes on across scenes and follows the stored volume every frame. awake()
 * readies the channel and registers the first player in the game's state; a later copy destroys
 * itself there, and start() and update() do nothing unless live() holds.
 */
#include "audio/asScript.h"
#include "audio/SoundSettings.h"
#include "content/Tags.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

void asScript::awake() {
    // A channel assigned beforehand is kept; otherwise the object's own is used, if it has one.
    if (!Music)
        if (auto* own = object().get<PlaybackChannel>()) Music = own->ref<PlaybackChannel>();
    auto& prefs = runtime().prefs();
    SoundSettings::ensureMusicVolume(prefs);
    if (PlaybackChannel* ch = Music.get()) {
        ch->setVolume(SoundSettings::musicVolume(prefs));
        ch->setPitch(pitchM * (1 + kv::Random::range(-randomPitchM / 2, 0.f)));
    }
    object().dontDestroyOnLoad();
    // This is a reference into the game state, so assigning to it below registers the player for
    // Find() and later copies.
    kv::Ref<asScript>& live = instanceM(runtime());
    if (live) {
        object().destroy();
        return;
    }
    live = ref<asScript>();
}

void asScript::start() {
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

asScript* asScript::Find(kv::Runtime& rt) {
    if (auto* p = instanceM(rt).get()) return p;
    // With no player registered the tag decides, and the result is still null if the tagged object
    // has no asScript.
    kv::Object* o = rt.findWithTag(tag::MusicPlayer);
    return o ? o->get<asScript>() : nullptr;
}

namespace {
struct LiveMusic {
    kv::Ref<asScript> player;
};
}  // namespace

kv::Ref<asScript>& asScript::instanceM(kv::Runtime& rt) { return gameState(rt).part<LiveMusic>().player; }
