/*
 * Walks the colliders held by the physics world, rebuilds each shape as points in its own space,
 * carries them through collider, body and camera, and strokes the result on the canvas.
 */
#include "platform/render/DebugView.h"
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Affine2.h"
#include "platform/render/Canvas.h"

namespace kv {

namespace {
// One colour per collision layer, so overlapping kinds are told apart.
Color layerColour(int layer) {
    static const Color colours[] = {Color::hex(0x3CFF8F), Color::hex(0x00C2FF), Color::hex(0xFF2FB9),
                                    Color::hex(0xFADB14), Color::hex(0xFA8C16), Color::hex(0xB026FF),
                                    Color::hex(0xFF3B3B), Color::hex(0x7FE7FF)};
    // The unsigned cast keeps the index within 0 to 7 for negative layers too. Layer 8 shares the
    // colour of layer 0.
    return colours[static_cast<unsigned>(layer) % 8];
}

// Order matters: turn by the collider's angle, shift by its offset, then turn and shift with the
// body. With local (1,0), offset (2,0), no collider angle, a quarter-turn body at (5,5) gives
// (5,8).
Vec2 place(Vec2 local, Vec2 offset, float colliderAngle, Vec2 bodyPos, float bodyAngle) {
    float c = std::cos(colliderAngle), s = std::sin(colliderAngle);
    Vec2 p{offset.x + local.x * c - local.y * s, offset.y + local.x * s + local.y * c};
    float bc = std::cos(bodyAngle), bs = std::sin(bodyAngle);
    return {bodyPos.x + p.x * bc - p.y * bs, bodyPos.y + p.x * bs + p.y * bc};
}
}  // namespace

void drawColliderOutlines(Runtime& rt, Canvas& canvas, const Affine2& worldToScreen) {
    rt.physics().forEachCollider([&](void* user, const ColliderDef& def, Vec2 pos, float angle) {
        // Relies on the user pointer of each collider being its Object.
        auto* o = static_cast<Object*>(user);
        Color col = layerColour(o->layer);
        std::vector<Vec2> outline;
        switch (def.kind) {
        case ShapeKind::Circle:
            for (int i = 0; i < 24; ++i) {
                float a = 2 * kPi * i / 24;
                outline.push_back({def.radius * std::cos(a), def.radius * std::sin(a)});
            }
            break;
        case ShapeKind::Box:
            outline = {{-def.halfExtents.x, -def.halfExtents.y}, {def.halfExtents.x, -def.halfExtents.y},
                       {def.halfExtents.x, def.halfExtents.y}, {-def.halfExtents.x, def.halfExtents.y}};
            break;
        case ShapeKind::Polygon: outline = def.points; break;
        }
        // Points become pixels before stroking, so the line stays 1.5 pixels wide at any zoom.
        for (Vec2& p : outline) p = worldToScreen.apply(place(p, def.offset, def.angle, pos, angle));
        canvas.stroke(outline, true, 1.5f, col);
    });
}

}  // namespace kv
