#include "audio/SongPicker.h"
#include "audio/MusicDirector.h"
#include "audio/SoundSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

void SongPicker::start() {
    // A level's scene: the menu music is held even when the level has no song.
    MusicDirector::levelSongStarts(runtime());
    // No songs: nothing to play.
    if (sceneSongs.empty()) return;
    chosenSong = sceneSongs[static_cast<std::size_t>(kv::Random::range(0, static_cast<int>(sceneSongs.size())))];
    PlaybackChannel* ch = chosenSong.get();
    if (!ch) return;
    ch->setVolume(SoundSettings::musicVolume(runtime().prefs()));
    ch->Play();
    kv::Log::info("Suena la cancion " + ch->object().name);
}

void SongPicker::update() {
    if (PlaybackChannel* ch = chosenSong.get()) ch->setVolume(SoundSettings::musicVolume(runtime().prefs()));
}
