#include "navigation/EarthScript.h"
#include "platform/core/Runtime.h"
#include "content/SceneId.h"

void EarthScript::Escena8() { runtime().loadScene(scene::Tutorial); }
