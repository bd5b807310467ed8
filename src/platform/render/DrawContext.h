#pragma once
// What a drawable needs to draw one object: where its local units land on the
// screen and how its colours are modified by transparency and animation.
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace kv {

struct DrawContext {
    Affine2 toScreen;        // the object's local units (projected) -> viewport pixels
    Affine2 worldToScreen;   // the camera alone, for things kept in world units
    float pixelsPerUnit = 1; // of the object's own scale: widths given in local units
    float alpha = 1;         // the object's and its parents' transparency
    Color tint{1, 1, 1, 1};  // multiplies every colour (animation)
    float flash = 0;         // 0..1 towards white (hit flash)

    Color apply(Color c) const {
        Color o{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
        if (flash > 0) {
            o.r = lerp(o.r, 1, flash);
            o.g = lerp(o.g, 1, flash);
            o.b = lerp(o.b, 1, flash);
        }
        return o;
    }
};

}  // namespace kv
