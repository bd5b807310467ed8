/*
 * Builds a menu backdrop as one root with three children at separate depths: gradient, haze and
 * stars. For a whole menu screen, the sound, ad and player objects are created before the sky.
 */
#include "scenes/kit/Sky.h"
#include "audio/SoundPlayers.h"
#include "online/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/kit/Starfield.h"
#include "state/Player.h"

namespace kit {

namespace {
// Depths of the sky: farther is drawn first.
constexpr float kSkyZ = 50, kNebulaZ = 45, kStarsZ = 40;
}  // namespace

kv::Object& sky(kv::Runtime& rt, kv::Color nebula, unsigned seed, const SkyLook& look) {
    auto& root = rt.create("Sky");
    auto& back = rt.create("Space", &root);
    back.setPosition({0, 0, kSkyZ});
    back.add<kv::ShapeRenderer>().add(kv::Shape::verticalGradient(look.size, look.top, look.bottom));
    auto& haze = rt.create("Nebula", &root);
    haze.setPosition({0, 0, kNebulaZ});
    auto& n = haze.add<kv::ShapeRenderer>();
    // Each patch fades from its own alpha to 0 in the same hue, so only the opacity changes
    // towards the rim.
    for (const SkyLook::Patch& p : look.patches)
        n.add(kv::Shape::radialGradient(p.radius, nebula.withAlpha(p.alpha), nebula.withAlpha(0), p.at));
    auto& stars = rt.create("Stars", &root);
    stars.setPosition({0, 0, kStarsZ});
    // Starfield::awake scatters the stars from this seed, so it has to be set before awake runs.
    stars.add<Starfield>().seed = seed;
    return root;
}

void screen(kv::Runtime& rt, kv::Color nebula, unsigned seed) {
    SoundPlayers::AddToScene(rt);
    AdManager::AddToScene(rt);
    rt.create("Player").add<Player>();
    sky(rt, nebula, seed);
}

}  // namespace kit
