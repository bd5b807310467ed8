#pragma once
// The level-select screen every world shares. It enables the buttons of the
// levels the player has unlocked (and whose scenes exist), records the chosen
// level, and loads the level's scene in the background behind a loading panel
// with the level's story picture, a progress ring, a percentage and a play
// button that lets the player in once loading is far enough.
//
// In the scene the world's name stands in the object names: canvasMars,
// historiaMars, BotonesMars, tanyaBioTexto on Earth, didYouknow elsewhere.
#include <vector>
#include "content/World.h"
#include "navigation/LevelSelectWorld.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SoundEffectPlayer;
class MenuMusicPlayer;
namespace kv {
class Button;
class Image;
class Object;
}  // namespace kv

class LevelSelectScript : public kv::Component {
public:
    static constexpr double kPollSeconds = 0.1;
    // The host reports up to this while activation is held back.
    static constexpr float kReadyProgress = 0.9f;

    explicit LevelSelectScript(World w) : world_(LevelSelectWorld::of(w)) {}

    kv::Ref<SoundEffectPlayer> soundEffects;
    kv::Ref<MenuMusicPlayer> asPlanet;               // asEarth, asMoon, asMars, ...
    kv::Ref<kv::Object> canvasPlanet;         // the screen's main canvas
    kv::Ref<kv::Object> loadingCanvas;       // the loading panel
    kv::Ref<kv::Image> imageDonut;            // the progress ring
    kv::Ref<kv::Object> playButton;                // the play button
    std::vector<kv::Ref<kv::Object>> storyPictures;  // one story picture per level
    kv::Ref<kv::Object> storyPicture;             // where the loading panel shows it
    kv::Ref<kv::Object> extraText;           // shown only while level 1 loads
    bool playPressed = false;
    kv::Ref<kv::Object> loadPercentText;
    // In level order: Earth levels 2-15, the other worlds 1-15.
    std::vector<kv::Ref<kv::Button>> levelButtons;

    const LevelSelectWorld& world() const { return world_; }

    void awake() override;
    void start() override;

    void EnableLevelButtons();
    // Level n's button, as the scene binds it: the world's own handler with
    // its argument (on the shared-scene worlds, the wave handler with 1-14
    // and the boss handler with 15).
    virtual void pressLevel(int levelInWorld);
    void BackButton();
    void GoToWorldMap();
    void PressPlay() { playPressed = true; }

    // The scene loading behind the panel; -1 while none is.
    int loadingScene() const { return loadingScene_; }

protected:
    // "buttonFX", the music paused, the level recorded, then its scene loads.
    // Refused with "ner" for a scene the game does not have; ignored once a
    // level is loading (the choice is fixed).
    void chooseLevel(int scene, int selection);
    // The handlers of the worlds whose levels 1-14 share one scene.
    void waveButton(int levelSelected) { chooseLevel(world_.sharedScene, levelSelected); }
    void bossButton(int levelSelected) { chooseLevel(world_.bossScene, levelSelected); }

private:
    kv::Routine LoadLevelInBackground(int scene);
    MenuMusicPlayer* music() const;

    const LevelSelectWorld& world_;
    int loadingScene_ = -1;
};
