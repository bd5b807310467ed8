#include "audio/NamedMusicPlayer.h"
#include "audio/NamedSoundList.h"
#include "state/GameState.h"

namespace {
constexpr const char* kMenuMusic = "menuMusic";
constexpr const char* kRepeatCall = "PlayMM";
}  // namespace

void NamedMusicPlayer::awake() {
    object().dontDestroyOnLoad();
    kv::Ref<NamedMusicPlayer>& live = instanceM(runtime());
    if (live) {
        object().destroy();
        return;
    }
    live = ref<NamedMusicPlayer>();
}

void NamedMusicPlayer::start() {
    // A copy that removed itself must not start a second repetition: delayed
    // calls outlive their object.
    if (instanceM(runtime()).get() == this) MusicPlayer();
}

SoundMusic* NamedMusicPlayer::entry(const std::string& name) {
    return NamedSoundList::find(soundsM, name, [](const SoundMusic& s) { return s.nameM; });
}

void NamedMusicPlayer::PlayNamed(const std::string& name) {
    if (SoundMusic* m = entry(name)) m->PlayMusic();
}

void NamedMusicPlayer::PauseNamed(const std::string& name) {
    if (SoundMusic* m = entry(name)) m->PauseMusic();
}

void NamedMusicPlayer::ResumeNamed(const std::string& name) {
    if (SoundMusic* m = entry(name)) m->UnPauseMusic();
}

void NamedMusicPlayer::PlayMenuMusic() { PlayNamed(kMenuMusic); }

void NamedMusicPlayer::MusicPlayer() {
    NamedSoundList::createChannels(object(), soundsM, [](const SoundMusic& s) { return s.nameM; });
    invokeRepeating(kRepeatCall, 0, kMenuMusicPeriod, [this] { PlayMenuMusic(); });
}

void NamedMusicPlayer::StopAndCancelMusicInvoke() {
    cancelInvoke(kRepeatCall);
    PauseNamed(kMenuMusic);
}

namespace {
struct LiveNamedMusic {
    kv::Ref<NamedMusicPlayer> player;
};
}  // namespace

kv::Ref<NamedMusicPlayer>& NamedMusicPlayer::instanceM(kv::Runtime& rt) { return gameState(rt).part<LiveNamedMusic>().player; }
