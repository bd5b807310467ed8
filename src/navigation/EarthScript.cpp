/*
 * Loads the tutorial directly, bypassing chooseLevel, so no selection is recorded.
 */
#include "navigation/EarthScript.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"

void EarthScript::GoToTutorial() { runtime().loadScene(scene::Tutorial); }
