#pragma once
// The music player on the object tagged "Audio": one channel of menu and map
// music that plays from its first scene on and follows the music volume every
// frame: the map's song on the world map and the level selects, the menu's
// elsewhere, crossing from one to the other as the screens change. Screens pause it for a level and resume it on the map and the result
// screen. A copy brought by a later scene removes itself, so the music never
// restarts on a scene change.
#include <map>
#include <memory>
#include <string>
#include "audio/PlaybackChannel.h"
#include "platform/core/Component.h"

class MenuMusicPlayer : public kv::Component {
public:

    // The live player of one game, in its GameState.
    static kv::Ref<MenuMusicPlayer>& instanceM(kv::Runtime& rt);

    kv::Ref<PlaybackChannel> Music;  // set in the scene; else the object's own channel
    float pitchM = 1.f;
    float randomPitchM = 0.f;   // width of a pitch spread, below pitchM only: none, so music stays in tune

    void awake() override;
    void start() override;
    void update() override;

    void PauseMusic();    // keeps the position
    void UnPauseMusic();

    // The live player, found the way screens find it.
    static MenuMusicPlayer* Find(kv::Runtime& rt);

private:
    bool live() const { return instanceM(runtime()).get() == this; }
    // The song of the screen now showing (MusicDirector::songOfScreen); none
    // where the game has no such song (a test's own scenes, say).
    std::shared_ptr<const kv::AudioClip> songOfThisScreen();
    std::map<std::string, std::shared_ptr<const kv::AudioClip>> ownSongs_;
};
