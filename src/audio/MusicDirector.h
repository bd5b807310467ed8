#pragma once
// One song at a time. The game has three music sources: the music player
// tagged "Audio" (menu and map music, looped), the named-music player and a
// level's song picker. They ask here before they start a song, so two songs
// never sound together and no menu song plays over a level.
namespace kv {
class Runtime;
}

struct MusicDirector {
    // The music player has a song of its own, or a level's song picker is in
    // the scene: the named-music player's menu song stays quiet.
    static bool menuSongBelongsElsewhere(kv::Runtime& rt);
    // A level's song starts: the menu music is held (paused, to resume on the
    // map and the result screen) and the named-music player falls silent.
    static void levelSongStarts(kv::Runtime& rt);
};
