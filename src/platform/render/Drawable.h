#pragma once
// A component that draws its object in the world pass. The world painter
// calls draw() once per frame, farthest objects first.
#include "platform/core/Component.h"
#include "platform/render/DrawContext.h"

namespace kv {

class Canvas;

class Drawable : public Component {
public:
    virtual void draw(Canvas& canvas, const DrawContext& ctx) = 0;
};

}  // namespace kv
