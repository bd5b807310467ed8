#include "audio/MusicDirector.h"
#include "audio/MenuMusicPlayer.h"
#include "audio/NamedMusicPlayer.h"
#include "audio/SongPicker.h"
#include "audio/SoundSettings.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

void MusicDirector::fades(PlaybackChannel& song) {
    song.setFade(kFadeSeconds, kBridgeSeconds);
    song.setWidth(kWidth);
}

void MusicDirector::follow(kv::Runtime& rt, PlaybackChannel& song) {
    song.setVolume(SoundSettings::musicVolume(rt.prefs()));
    song.fadeTo(gameState(rt).crossSceneValues.juegoPausado ? kPausedLevel : 1.f);
}

bool MusicDirector::menuSongBelongsElsewhere(kv::Runtime& rt) {
    if (MenuMusicPlayer* m = MenuMusicPlayer::instanceM(rt).get())
        if (PlaybackChannel* ch = m->Music.get(); ch && ch->clip()) return true;
    return rt.findComponent<SongPicker>() != nullptr;
}

void MusicDirector::levelSongStarts(kv::Runtime& rt) {
    if (MenuMusicPlayer* m = MenuMusicPlayer::Find(rt)) m->PauseMusic();
    if (NamedMusicPlayer* n = NamedMusicPlayer::instanceM(rt).get()) n->StopAndCancelMusicInvoke();
}
