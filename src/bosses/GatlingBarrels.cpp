/*
 * Draws a ring of barrels by rebuilding flat shapes at every update. A turn only tweens
 * turnDegrees; layOut then converts that angle to positions and depths, sorts the barrels and
 * redraws them, so a new angle shows at the next layout.
 */
#include "bosses/GatlingBarrels.h"
#include <algorithm>
#include <array>
#include <cmath>
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/render/ShapeRenderer.h"

void GatlingBarrels::awake() { layOut(); }

void GatlingBarrels::update() { layOut(); }

void GatlingBarrels::turn(float degrees, double seconds, kv::Ease ease) {
    const float from = turnDegrees;
    // The callback goes through a ref so that a tween outliving the component does nothing.
    kv::Ref<GatlingBarrels> self = ref<GatlingBarrels>();
    runtime().tweens().value(from, from + degrees, seconds, [self](float v) {
        if (GatlingBarrels* g = self.get()) g->turnDegrees = v;
    }).setEase(ease);
}

void GatlingBarrels::layOut() {
    auto* art = object().get<kv::ShapeRenderer>();
    if (!art) return;
    struct Barrel {
        float x, depth;  // depth 1 faces the camera, -1 is behind
    };
    std::array<Barrel, kBarrels> ring{};
    for (int i = 0; i < kBarrels; ++i) {
        // Six barrels stand 60 degrees apart. With no turn, barrel 0 is in front at x 0 and barrel
        // 3 directly behind it at depth -1.
        const float a = (turnDegrees + 360.f * static_cast<float>(i) / kBarrels) * kv::kDegToRad;
        ring[i] = {radius * std::sin(a), std::cos(a)};
    }
    // Farthest first, so nearer barrels paint over those behind.
    std::sort(ring.begin(), ring.end(), [](const Barrel& l, const Barrel& r) { return l.depth < r.depth; });
    // Drops everything on this renderer, including shapes other code put there.
    art->shapes.clear();
    const float length = top - bottom, middle = (top + bottom) / 2;
    for (const Barrel& b : ring) {
        // Maps depth -1 to 1 onto light 0 to 1; a barrel at the side, depth 0, gets the halfway
        // colour.
        const float light = 0.5f + 0.5f * b.depth;
        kv::Color c{kv::lerp(dark.r, lit.r, light), kv::lerp(dark.g, lit.g, light), kv::lerp(dark.b, lit.b, light), 1};
        art->add(kv::Shape::rect({barrelWidth, length}, c, {b.x, middle}, barrelWidth / 3)).withRim(dark, 0.012f);
        // The bore at the lower end, seen only on the barrels that face the camera.
        if (b.depth > 0.3f) art->add(kv::Shape::circle(barrelWidth * 0.28f, dark, {b.x, bottom + barrelWidth * 0.5f}));
    }
}
