#pragma once
// What a drawing back end offers the runtime: world-space primitives drawn
// through the camera. The SDL renderer implements it; headless runs have none.
#include "platform/core/Math.h"

namespace kv {

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void clear(Color c) = 0;
    virtual void line(Vec2 a, Vec2 b, Color c) = 0;  // world units
};

}  // namespace kv
