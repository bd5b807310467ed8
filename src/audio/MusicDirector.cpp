/*
 * Holds the rules the music sources share: which song a screen has, who gives way to whom, and how
 * a song's channel glides. It keeps no state of its own, so each call reads the players, the
 * stored volume or the pause flag afresh.
 */
#include "audio/MusicDirector.h"
#include "audio/MenuMusicPlayer.h"
#include "audio/NamedMusicPlayer.h"
#include "audio/SongPicker.h"
#include "audio/SoundSettings.h"
#include "content/SceneId.h"
#include "content/WorldTable.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

const char* MusicDirector::songOfScreen(int scene) {
    if (scene == scene::WorldMap) return "mapMusic";
    for (const WorldDef& w : kWorldTable)
        if (scene == w.levelSelect) return "mapMusic";
    return "menuMusic";
}

void MusicDirector::crossTo(PlaybackChannel& song, std::shared_ptr<const kv::AudioClip> clip, double fromSeconds) {
    // A clip already on the channel is left running, so a caller may ask every frame without
    // restarting it.
    if (!clip || song.clip() == clip) return;
    song.setClip(std::move(clip));  // what it played fades out beside it
    song.setLoop(true);
    song.Play();
    // The seek must follow Play(), which starts from the beginning.
    song.seek(fromSeconds);
}

void MusicDirector::bossBelowHalf(kv::Runtime& rt) {
    if (SongPicker* picker = rt.findComponent<SongPicker>()) picker->rise();
}

void MusicDirector::fades(PlaybackChannel& song) {
    song.setFade(kFadeSeconds, kBridgeSeconds);
    song.setWidth(kWidth);
}

void MusicDirector::follow(kv::Runtime& rt, PlaybackChannel& song) {
    song.setVolume(SoundSettings::musicVolume(rt.prefs()));
    // The duck lies on top of the stored volume: 0.8 sounds at 0.8 x 0.25 = 0.2 while paused.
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
