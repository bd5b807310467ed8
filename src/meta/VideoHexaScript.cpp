#include "meta/VideoHexaScript.h"
#include "audio/FXManager0.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"
#include "state/GameState.h"

void VideoHexaScript::start() { fx_ = FXManager0::Take(runtime()); }

void VideoHexaScript::GoToShop() {
    gameState(*this).controlador.llamasteShop = true;
    FXManager0::play(fx_, "buttonFX");
    runtime().loadScene(scene::WorldMap);
}
