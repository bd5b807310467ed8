#pragma once
// The sky of a menu screen in the world behind the UI, and what every menu
// screen after the intro carries.
#include "content/Palette.h"
#include "scenes/kit/Layout.h"

namespace kit {

// The space gradient, one faint nebula in two patches and drifting star
// layers ("Sky" with "Space", "Nebula" and "Stars"). The menus' look by default.
struct SkyLook {
    struct Patch {
        float radius, alpha;
        kv::Vec2 at;
    };
    kv::Vec2 size{10.f, 17.f};  // world units, larger than the view
    kv::Color top = Palette::spaceTop, bottom = Palette::spaceBottom;
    Patch patches[2] = {{6.2f, 0.55f, {-2.2f, 3.6f}}, {3.6f, 0.3f, {2.6f, -4.8f}}};
};
kv::Object& sky(kv::Runtime& rt, kv::Color nebula, unsigned seed = 11, const SkyLook& look = {});
// The sound players, the ads manager, the progress record (loaded as the
// screen is made) and the sky.
void screen(kv::Runtime& rt, kv::Color nebula, unsigned seed);

}  // namespace kit
