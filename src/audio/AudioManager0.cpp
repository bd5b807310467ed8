/*
 * Keeps one music player alive across scenes and repeats the menu track on a timer. In awake() the
 * first copy claims the shared reference and later ones remove themselves; start() then lets only
 * the claimant build channels and begin the repetition. The calls that take a name do nothing when
 * no entry matches it.
 */
#include "audio/AudioManager0.h"
#include "audio/NamedSoundList.h"
#include "state/GameState.h"

namespace {
constexpr const char* kMenuMusic = "menuMusic";
constexpr const char* kRepeatCall = "PlayMM";
}  // namespace

void AudioManager0::awake() {
    object().dontDestroyOnLoad();
    // A reference into the game state, so the assignment below changes the shared value itself.
    kv::Ref<AudioManager0>& live = instanceM(runtime());
    if (live) {
        object().destroy();
        return;
    }
    live = ref<AudioManager0>();
}

void AudioManager0::start() {
    // A copy that removed itself must not start a second repetition: delayed
    // calls outlive their object.
    if (instanceM(runtime()).get() == this) MusicPlayer();
}

SoundMusic* AudioManager0::entry(const std::string& name) {
    return NamedSoundList::find(soundsM, name, [](const SoundMusic& s) { return s.nameM; });
}

void AudioManager0::PlayM(const std::string& name) {
    if (SoundMusic* m = entry(name)) m->PlayMusic();
}

void AudioManager0::PauseM(const std::string& name) {
    if (SoundMusic* m = entry(name)) m->PauseMusic();
}

void AudioManager0::UnPauseM(const std::string& name) {
    if (SoundMusic* m = entry(name)) m->UnPauseMusic();
}

void AudioManager0::PlayMM() { PlayM(kMenuMusic); }

void AudioManager0::MusicPlayer() {
    // The channels must exist before the repetition is booked, as its first call has no delay.
    NamedSoundList::createChannels(object(), soundsM, [](const SoundMusic& s) { return s.nameM; });
    invokeRepeating(kRepeatCall, 0, kMenuMusicPeriod, [this] { PlayMM(); });
}

void AudioManager0::StopYCancelMusicInvoke() {
    // Cancelled by the key it was booked with, and before the pause, so that no later repeat
    // starts the track again.
    cancelInvoke(kRepeatCall);
    PauseM(kMenuMusic);
}

namespace {
struct LiveNamedMusic {
    kv::Ref<AudioManager0> player;
};
}  // namespace

kv::Ref<AudioManager0>& AudioManager0::instanceM(kv::Runtime& rt) { return gameState(rt).part<LiveNamedMusic>().player; }
