#include "scenes/kit/Sky.h"
#include "audio/SoundPlayers.h"
#include "content/Palette.h"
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

kv::Object& sky(kv::Runtime& rt, kv::Color nebula, unsigned seed) {
    auto& root = rt.create("Sky");
    auto& back = rt.create("Space", &root);
    back.setPosition({0, 0, kSkyZ});
    back.add<kv::ShapeRenderer>().add(kv::Shape::verticalGradient({10.f, 17.f}, Palette::spaceTop, Palette::spaceBottom));
    auto& haze = rt.create("Nebula", &root);
    haze.setPosition({0, 0, kNebulaZ});
    auto& n = haze.add<kv::ShapeRenderer>();
    n.add(kv::Shape::radialGradient(6.2f, nebula.withAlpha(0.55f), nebula.withAlpha(0), {-2.2f, 3.6f}));
    n.add(kv::Shape::radialGradient(3.6f, nebula.withAlpha(0.3f), nebula.withAlpha(0), {2.6f, -4.8f}));
    auto& stars = rt.create("Stars", &root);
    stars.setPosition({0, 0, kStarsZ});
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
