#include "navigation/EarthScript.h"
#include "platform/core/Runtime.h"

void EarthScript::Escena8() { runtime().loadScene(kTutorialScene); }
