#include "meta/Wave01ScriptPrueba.h"
#include "platform/core/Runtime.h"

void Wave01ScriptPrueba::BackButtonPrueba() { runtime().loadScene(kIntroScene); }
