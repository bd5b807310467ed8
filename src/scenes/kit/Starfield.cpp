/*
 * Scatters the stars once in awake, then works out position and brightness from the clock at each
 * draw, so no per-frame state is kept. The same seed and settings give the same sky.
 */
#include "scenes/kit/Starfield.h"
#include <cmath>
#include "platform/core/Time.h"
#include "platform/render/Canvas.h"
#include "scenes/kit/Art.h"

void Starfield::awake() {
    kit::Dice dice(seed);
    stars_.clear();
    for (const Layer& layer : layers)
        for (int i = 0; i < layer.count; ++i)
            stars_.push_back({{kit::between(dice, -extent.x, extent.x), kit::between(dice, -extent.y, extent.y)},
                              layer.size * kit::between(dice, 0.7f, 1.3f), kit::between(dice, 0, 6.3f),
                              kit::between(dice, 0.7f, 2.8f), layer.drift, layer.brightness});
}

void Starfield::draw(kv::Canvas& canvas, const kv::DrawContext& ctx) {
    // Real time: the sky keeps moving while the game is paused.
    const float t = static_cast<float>(time().unscaledTime);
    const float span = 2 * extent.y;
    const float scale = ctx.worldToScreen.meanScale();
    for (const Star& s : stars_) {
        // Heights are shifted to run from 0 to span. With extent.y 8.6, a star at -8 that has
        // drifted 1 gives -0.4, wraps to 16.8 and is drawn at 8.2, near the top.
        float y = std::fmod(s.at.y + extent.y - s.drift * t, span);
        if (y < 0) y += span;
        // Swings between 0.2 and 1, so the twinkle alone never puts a star out.
        float twinkle = 0.6f + 0.4f * std::sin(t * s.rate + s.phase);
        kv::Color c = ctx.apply({tint.r, tint.g, tint.b, tint.a * s.brightness * twinkle});
        canvas.softDot(ctx.worldToScreen.apply({s.at.x, y - extent.y}), s.size * scale, c);
    }
}
