#include "navigation/LevelSelectScript.h"
#include <string>
#include "audio/FXManager0.h"
#include "audio/asScript.h"
#include "content/SceneId.h"
#include "online/LayoutWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/GameState.h"
#include "state/Player.h"

void LevelSelectScript::awake() {
    if (asScript* m = asScript::Find(runtime())) asPlanet = m->ref<asScript>();
}

void LevelSelectScript::start() {
    fxmanager0 = FXManager0::Take(runtime());
    jogarPresionado = false;
    ActivarNiveles();
}

void LevelSelectScript::ActivarNiveles() {
    for (std::size_t i = 0; i < botones.size(); ++i) {
        kv::Button* b = botones[i].get();
        const int n = world_.firstListedLevel + static_cast<int>(i);
        if (b && world_.unlocked(n, gameState(*this).record.level) && runtime().hasScene(world_.sceneOfLevel(n))) b->interactable = true;
    }
}

asScript* LevelSelectScript::music() const {
    if (asScript* m = asPlanet.get()) return m;
    return asScript::Find(runtime());
}

void LevelSelectScript::BackButton() {
    FXManager0::play(fxmanager0, "buttonFX");
    Escena2();
}

void LevelSelectScript::Escena2() { runtime().loadScene(scene::WorldMap); }

void LevelSelectScript::pressLevel(int levelInWorld) {
    if (levelInWorld == kLevelsPerWorld) bossButton(levelInWorld);
    else waveButton(levelInWorld);
}

void LevelSelectScript::chooseLevel(int scene, int selection) {
    if (loadingScene_ >= 0) return;
    if (!runtime().hasScene(scene)) {
        FXManager0::play(fxmanager0, "ner");
        kv::Log::info("No existe la escena " + std::to_string(scene));
        return;
    }
    FXManager0::play(fxmanager0, "buttonFX");
    if (asScript* m = music()) m->PauseMusic();
    if (world_.selection) gameState(*this).controlador.*world_.selection = selection;
    startRoutine(CargaAsync(scene));
}

kv::Routine LevelSelectScript::CargaAsync(int scene) {
    loadingScene_ = scene;
    auto load = runtime().loadSceneAsync(scene);
    load->allowSceneActivation = false;
    kv::setActive(canvasCargando, true);

    const int story = world_.scenePerLevel() ? scene - world_.firstLevelScene : gameState(*this).controlador.*world_.selection - 1;
    for (std::size_t i = 0; i < historiaPlanet.size(); ++i)
        kv::setActive(historiaPlanet[i], static_cast<int>(i) == story);
    kv::setActive(historia, true);
    if (story == 0) kv::setActive(textoExtra, true);

    for (;;) {
        if (load->isDone) co_return;
        const float p = kv::clamp01(load->progress / kReadyProgress);
        if (kv::Image* ring = imageDonut.get()) ring->fillAmount = p;
        LayoutWidgets::set(textoPorcentajeCarga, std::to_string(static_cast<int>(p * 100)) + "%");
        if (load->progress >= kReadyProgress) {
            if (kv::Image* ring = imageDonut.get()) ring->fillAmount = 1;
            kv::setActive(textoPorcentajeCarga, false);
            kv::setActive(jogar, true);
            if (jogarPresionado) load->allowSceneActivation = true;
        }
        co_await kv::wait(kPollSeconds);
    }
}
