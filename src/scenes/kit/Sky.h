#pragma once
// The sky of a menu screen in the world behind the UI, and what every menu
// screen after the intro carries.
#include "scenes/kit/Layout.h"

namespace kit {

// The space gradient, one faint nebula and drifting star layers.
kv::Object& sky(kv::Runtime& rt, kv::Color nebula, unsigned seed = 11);
// The sound players, the ads manager, the progress record (loaded as the
// screen is made) and the sky.
void screen(kv::Runtime& rt, kv::Color nebula, unsigned seed);

}  // namespace kit
