#pragma once
// The UI pass: every canvas in order, each element before its children,
// children in order. Transparency and tint pass down the tree; a scroll
// strip clips what is under it.
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/PixelRect.h"
#include "platform/ui/UiFrame.h"

namespace kv {

class Canvas;
class Object;
class Runtime;

class UiPainter {
public:
    void paint(Runtime& rt, Canvas& canvas, Vec2 viewport);

private:
    struct Inherited {
        float alpha = 1;
        Color tint{1, 1, 1, 1};
        float flash = 0;
    };
    void walk(const Object& o, UiFrame frame, Inherited in);
    Canvas* canvas_ = nullptr;
    Affine2 toScreen_;
    float scale_ = 1;
    std::vector<PixelRect> clips_;
};

}  // namespace kv
