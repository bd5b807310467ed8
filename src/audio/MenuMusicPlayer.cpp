#include "audio/MenuMusicPlayer.h"
#include "audio/MusicDirector.h"
#include "audio/SoundSettings.h"
#include "content/Tags.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

void MenuMusicPlayer::awake() {
    if (!Music)
        if (auto* own = object().get<PlaybackChannel>()) Music = own->ref<PlaybackChannel>();
    auto& prefs = runtime().prefs();
    SoundSettings::ensureMusicVolume(prefs);
    if (PlaybackChannel* ch = Music.get()) {
        MusicDirector::fades(*ch);
        ch->setVolume(SoundSettings::musicVolume(prefs));
        ch->setPitch(pitchM * (1 + kv::Random::range(-randomPitchM / 2, 0.f)));
    }
    object().dontDestroyOnLoad();
    kv::Ref<MenuMusicPlayer>& live = instanceM(runtime());
    if (live) {
        object().destroy();
        return;
    }
    live = ref<MenuMusicPlayer>();
}

void MenuMusicPlayer::start() {
    if (!live()) return;
    if (PlaybackChannel* ch = Music.get()) ch->Play();
}

void MenuMusicPlayer::update() {
    if (!live()) return;
    if (PlaybackChannel* ch = Music.get()) MusicDirector::follow(runtime(), *ch);
}

void MenuMusicPlayer::PauseMusic() {
    if (PlaybackChannel* ch = Music.get()) ch->Pause();
}

void MenuMusicPlayer::UnPauseMusic() {
    if (PlaybackChannel* ch = Music.get()) ch->UnPause();
}

MenuMusicPlayer* MenuMusicPlayer::Find(kv::Runtime& rt) {
    if (auto* p = instanceM(rt).get()) return p;
    kv::Object* o = rt.findWithTag(tag::MusicPlayer);
    return o ? o->get<MenuMusicPlayer>() : nullptr;
}

namespace {
struct LiveMusic {
    kv::Ref<MenuMusicPlayer> player;
};
}  // namespace

kv::Ref<MenuMusicPlayer>& MenuMusicPlayer::instanceM(kv::Runtime& rt) { return gameState(rt).part<LiveMusic>().player; }
