/*
 * Keeps a single music object alive across scenes and plays its entries by name. awake elects the
 * first instance and destroys later copies, and start lets only the elected one create channels
 * and begin the repeating call. A name without an entry is ignored.
 */
#include "audio/AudioManager0.h"
#include "audio/NamedSoundList.h"
#include "state/ProcessState.h"

namespace {
constexpr const char* kMenuMusic = "menuMusic";
// Scheduling and cancelling must use the same key, or the repetition could not be ended.
constexpr const char* kRepeatCall = "PlayMM";
}  // namespace

void AudioManager0::awake() {
    object().dontDestroyOnLoad();
    if (instanceM) {
        object().destroy();
        return;
    }
    instanceM = ref<AudioManager0>();
}

void AudioManager0::start() {
    // A copy that removed itself must not start a second repetition: delayed
    // calls outlive their object.
    if (instanceM.get() == this) MusicPlayer();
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
    // Channels come first, since the repetition has a delay of 0 and plays through them.
    NamedSoundList::createChannels(object(), soundsM, [](const SoundMusic& s) { return s.nameM; });
    invokeRepeating(kRepeatCall, 0, kMenuMusicPeriod, [this] { PlayMM(); });
}

void AudioManager0::StopYCancelMusicInvoke() {
    // Pausing alone would not last: the repetition would start the music again within 21 s.
    cancelInvoke(kRepeatCall);
    PauseM(kMenuMusic);
}

kv::Ref<AudioManager0> AudioManager0::instanceM;

namespace {
// Only the initialiser's side effect matters: it registers the reset during static initialisation,
// after instanceM above has been constructed.
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&AudioManager0::ResetStatics);
}  // namespace

void AudioManager0::ResetStatics() { instanceM.reset(); }
