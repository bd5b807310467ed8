#include "meta/Wave01ScriptPrueba.h"
#include "platform/core/Runtime.h"
#include "content/SceneId.h"

void Wave01ScriptPrueba::BackButtonPrueba() { runtime().loadScene(scene::Intro); }
