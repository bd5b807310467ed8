/*
 * Leads from the cannon's video panel to the shop by setting a cross-scene flag before loading the
 * world map, which outlives this scene.
 */
#include "meta/VideoHexaScript.h"
#include "audio/SoundEffectPlayer.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

void VideoHexaScript::start() { fx_ = SoundEffectPlayer::Take(runtime()); }

void VideoHexaScript::GoToShop() {
    gameState(*this).crossSceneValues.llamasteShop = true;
    SoundEffectPlayer::play(fx_, "buttonFX");
    runtime().loadScene(scene::WorldMap);
}
