#pragma once
// A plain UI image drawn as a vector shape filling its rectangle: a
// rectangle (rounded), an ellipse or a ring, with an optional rim, glow and
// vertical gradient. The fill amount shows only part of it: from the left
// (or bottom) edge, or clockwise from the top for the radial fill (a loading
// ring, a cooldown).
#include "platform/ui/UiGraphic.h"

namespace kv {

class Image : public UiGraphic {
public:
    enum class Look { Rect, Ellipse, Ring };
    enum class FillMethod { Horizontal, Vertical, Radial };

    Color color{1, 1, 1, 1};
    Look look = Look::Rect;
    float cornerRadius = 0.f;     // reference pixels
    float ringThickness = 16.f;   // reference pixels
    Color rimColor{1, 1, 1, 1};
    float rimWidth = 0.f;
    Color glowColor{1, 1, 1, 0.5f};
    float glowWidth = 0.f;
    bool gradient = false;        // from `color` at the top to `gradientEnd` at the bottom
    Color gradientEnd{0, 0, 0, 1};

    float fillAmount = 1.f;       // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;     // from the right, the top, or anticlockwise

    void setOpacity(float a) { color.a = a; }
    float opacity() const { return color.a; }

    void drawUi(const UiDrawContext& ctx) override;
};

}  // namespace kv
