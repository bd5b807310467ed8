#pragma once
// One song at a time. The game has three music sources: the music player
// tagged "Audio" (menu and map music, looped), the named-music player and a
// level's song picker. They ask here before they start a song, so two songs
// never sound together and no menu song plays over a level.
namespace kv {
class Runtime;
}

#include <memory>

class PlaybackChannel;
namespace kv {
class AudioClip;
}

struct MusicDirector {
    // Every song glides over this long: a change of scene crosses the old song
    // into the new one, and a pause ducks the music.
    static constexpr float kFadeSeconds = 0.5f;
    // A song paused or ended on the way out of a screen fades this slowly while
    // no other song sounds, so the wait for the next screen's song is not silent.
    static constexpr float kBridgeSeconds = 2.5f;
    // The music's level while the game is paused (about -12 dB).
    static constexpr float kPausedLevel = 0.25f;

    // How wide a song spreads across the sides.
    static constexpr float kWidth = 0.45f;

    // A song's channel glides from now on, and spreads across both sides.
    static void fades(PlaybackChannel& song);
    // The music player's song on a screen: "mapMusic" on the world map and the
    // level selects, "menuMusic" everywhere else.
    static const char* songOfScreen(int scene);
    // A playing song's channel takes another clip: the two cross over the fade,
    // and the new one goes on `fromSeconds` into its clip.
    static void crossTo(PlaybackChannel& song, std::shared_ptr<const kv::AudioClip> clip, double fromSeconds = 0);
    // The boss is below half its health: its song rises (once).
    static void bossBelowHalf(kv::Runtime& rt);
    // Every frame: the song's volume and its duck while the game is paused.
    static void follow(kv::Runtime& rt, PlaybackChannel& song);

    // The music player has a song of its own, or a level's song picker is in
    // the scene: the named-music player's menu song stays quiet.
    static bool menuSongBelongsElsewhere(kv::Runtime& rt);
    // A level's song starts: the menu music is held (paused, to resume on the
    // map and the result screen) and the named-music player falls silent.
    static void levelSongStarts(kv::Runtime& rt);
};
