/*
 * Loads the intro scene straight away, with no sound or saved state.
 */
#include "meta/Wave01ScriptPrueba.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"

void Wave01ScriptPrueba::BackButtonPrueba() { runtime().loadScene(scene::Intro); }
