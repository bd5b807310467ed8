#include "audio/NamedMusicPlayer.h"
#include "audio/MusicDirector.h"
#include "audio/NamedSoundList.h"
#include "audio/SoundSettings.h"
#include "state/GameState.h"

namespace {
constexpr const char* kMenuMusic = "menuMusic";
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
    // A copy that removed itself must not start a second repetition.
    if (live()) MusicPlayer();
}

void NamedMusicPlayer::update() {
    if (!live()) return;
    const float volume = SoundSettings::musicVolume(runtime().prefs());
    for (SoundMusic& m : soundsM)
        if (PlaybackChannel* ch = m.sourceMusic.get()) MusicDirector::follow(runtime(), *ch);
    // The first entry named "menuMusic", looked up quietly: a list without one is no fault.
    for (SoundMusic& m : soundsM) {
        if (m.nameM != kMenuMusic) continue;
        PlaybackChannel* ch = m.sourceMusic.get();
        if (!ch || ch->isPaused()) return;
        // Asked only while this copy sounds or is due: in a game it stays quiet.
        if (ch->isPlaying()) {
            if (MusicDirector::menuSongBelongsElsewhere(runtime())) ch->Stop();
        } else if (repeating_ && !MusicDirector::menuSongBelongsElsewhere(runtime())) {
            m.PlayMusic(volume);
        }
        return;
    }
}

SoundMusic* NamedMusicPlayer::entry(const std::string& name) {
    return NamedSoundList::find(soundsM, name, [](const SoundMusic& s) { return s.nameM; });
}

void NamedMusicPlayer::PlayNamed(const std::string& name) {
    if (SoundMusic* m = entry(name)) m->PlayMusic(SoundSettings::musicVolume(runtime().prefs()));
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
    repeating_ = true;  // the first start comes with the first frame, once every player is in place
}

void NamedMusicPlayer::StopAndCancelMusicInvoke() {
    repeating_ = false;
    PauseNamed(kMenuMusic);
}

namespace {
struct LiveNamedMusic {
    kv::Ref<NamedMusicPlayer> player;
};
}  // namespace

kv::Ref<NamedMusicPlayer>& NamedMusicPlayer::instanceM(kv::Runtime& rt) { return gameState(rt).part<LiveNamedMusic>().player; }
