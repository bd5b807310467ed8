/*
 * Silences the other music, starts one of the scene's songs and gets its rising version ready.
 * update() keeps the chosen channel at the music volume, and rise() swaps in the prepared clip at
 * most once.
 */
#include "audio/SongPicker.h"
#include "audio/MusicDirector.h"
#include "audio/SongRecipes.h"
#include "platform/audio/MusicSequencer.h"
#include <utility>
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
    // The fade is set before Play(), so the song already glides in from silence.
    MusicDirector::fades(*ch);
    MusicDirector::follow(runtime(), *ch);
    ch->Play();
    kv::Log::info("Suena la cancion " + ch->object().name);
    if (auto clip = ch->clip()) rising_ = kv::Runtime::songs().music(clip->name() + SongRecipes::kRisingSuffix);
}

void SongPicker::rise() {
    PlaybackChannel* ch = chosenSong.get();
    if (!ch || !rising_ || !ch->isPlaying()) return;
    // exchange() empties rising_, so a second call returns above. The position is read before
    // crossTo() runs, since setting the new clip stops the channel.
    MusicDirector::crossTo(*ch, std::exchange(rising_, nullptr), ch->positionSeconds());
}

void SongPicker::update() {
    if (PlaybackChannel* ch = chosenSong.get()) MusicDirector::follow(runtime(), *ch);
}
