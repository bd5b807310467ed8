/*
 * Loads the intro scene directly, with no sound or delay.
 */
#include "meta/IntroBackButton.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"

void IntroBackButton::BackToIntro() { runtime().loadScene(scene::Intro); }
