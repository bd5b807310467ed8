/*
 * Turns a level button into a background scene load. start enables the unlocked buttons; a press
 * goes through pressLevel or a world's own handler to chooseLevel, which checks the scene, records
 * the selection and starts LoadLevelInBackground. That routine holds the new scene back until
 * playPressed is set. LevelSelectWorld supplies the scene numbers and unlock rule.
 */
#include "navigation/LevelSelectScript.h"
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "content/SceneId.h"
#include "online/LayoutWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/GameState.h"
#include "state/Player.h"

void LevelSelectScript::awake() {
    if (MenuMusicPlayer* m = MenuMusicPlayer::Find(runtime())) asPlanet = m->ref<MenuMusicPlayer>();
}

void LevelSelectScript::start() {
    soundEffects = SoundEffectPlayer::Take(runtime());
    playPressed = false;
    EnableLevelButtons();
}

void LevelSelectScript::EnableLevelButtons() {
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        kv::Button* b = levelButtons[i].get();
        // List positions are offset by the first listed level: on Earth, where it is 2, index 0 is
        // level 2. Buttons are only ever switched on here, so a locked one keeps the state its
        // layout gave it.
        const int n = world_.firstListedLevel + static_cast<int>(i);
        if (b && world_.unlocked(n, gameState(*this).record.level) && runtime().hasScene(world_.sceneOfLevel(n))) b->interactable = true;
    }
}

// Falls back to a fresh search when awake found no player or the one it found is gone.
MenuMusicPlayer* LevelSelectScript::music() const {
    if (MenuMusicPlayer* m = asPlanet.get()) return m;
    return MenuMusicPlayer::Find(runtime());
}

void LevelSelectScript::BackButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    GoToWorldMap();
}

void LevelSelectScript::GoToWorldMap() { runtime().loadScene(scene::WorldMap); }

void LevelSelectScript::pressLevel(int levelInWorld) {
    if (levelInWorld == kLevelsPerWorld) bossButton(levelInWorld);
    else waveButton(levelInWorld);
}

void LevelSelectScript::chooseLevel(int scene, int selection) {
    if (loadingScene_ >= 0) return;
    if (!runtime().hasScene(scene)) {
        SoundEffectPlayer::play(soundEffects, "ner");
        kv::Log::info("No existe la escena " + std::to_string(scene));
        return;
    }
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    if (MenuMusicPlayer* m = music()) m->PauseMusic();
    // Recorded before the routine starts, because on shared-scene worlds the routine reads it back
    // to pick the story picture.
    if (world_.selection) gameState(*this).crossSceneValues.*world_.selection = selection;
    startRoutine(LoadLevelInBackground(scene));
}

kv::Routine LevelSelectScript::LoadLevelInBackground(int scene) {
    loadingScene_ = scene;
    auto load = runtime().loadSceneAsync(scene);
    // Holds the loaded scene back; otherwise it could replace this one before the player presses
    // play.
    load->allowSceneActivation = false;
    kv::setActive(loadingCanvas, true);

    // Zero-based picture index. With a first scene of 8, scene 10 gives 2; on a shared scene,
    // selection 5 gives 4.
    const int story = world_.scenePerLevel() ? scene - world_.firstLevelScene : gameState(*this).crossSceneValues.*world_.selection - 1;
    for (std::size_t i = 0; i < storyPictures.size(); ++i)
        kv::setActive(storyPictures[i], static_cast<int>(i) == story);
    kv::setActive(storyPicture, true);
    if (story == 0) kv::setActive(extraText, true);

    for (;;) {
        if (load->isDone) co_return;
        // Progress is scaled so that the held-back maximum reads as full: 0.45 / 0.9 shows 50%.
        const float p = kv::clamp01(load->progress / kReadyProgress);
        if (kv::Image* ring = imageDonut.get()) ring->fillAmount = p;
        LayoutWidgets::set(loadPercentText, std::to_string(static_cast<int>(p * 100)) + "%");
        if (load->progress >= kReadyProgress) {
            if (kv::Image* ring = imageDonut.get()) ring->fillAmount = 1;
            kv::setActive(loadPercentText, false);
            kv::setActive(playButton, true);
            // Polled rather than acted on in PressPlay, so a press takes effect at the next check.
            // The loop then runs on until the load is done.
            if (playPressed) load->allowSceneActivation = true;
        }
        co_await kv::wait(kPollSeconds);
    }
}
