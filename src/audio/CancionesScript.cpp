/*
 * Draws one entry of the song list at start, plays it, and then copies the stored music volume to
 * its channel each frame, so a changed setting is heard while the song runs.
 */
#include "audio/CancionesScript.h"
#include "audio/SoundSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

void CancionesScript::start() {
    // No songs: nothing to play.
    if (canciones.empty()) return;
    // The size itself is the upper bound, so the indexing relies on the integer range leaving that
    // bound out: three songs give 0, 1 or 2.
    cancion = canciones[static_cast<std::size_t>(kv::Random::range(0, static_cast<int>(canciones.size())))];
    PlaybackChannel* ch = cancion.get();
    // An entry whose channel is gone leaves the scene without a song; no second draw is made.
    if (!ch) return;
    ch->setVolume(SoundSettings::musicVolume(runtime().prefs()));
    ch->Play();
    kv::Log::info("Suena la cancion " + ch->object().name);
}

void CancionesScript::update() {
    if (PlaybackChannel* ch = cancion.get()) ch->setVolume(SoundSettings::musicVolume(runtime().prefs()));
}
