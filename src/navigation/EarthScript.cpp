/*
 * Opens the tutorial directly, bypassing chooseLevel, so earthLevelSelected keeps its earlier
 * value.
 */
#include "navigation/EarthScript.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"

void EarthScript::Escena8() { runtime().loadScene(scene::Tutorial); }
