#pragma once
// A picture made of vector shapes inside a UI element (an emblem, a story
// page, a preview). Shapes are drawn in design units about the element's
// centre; the design box is scaled to fit the element, so a picture keeps its
// proportions at any size.
#include <string_view>
#include <vector>
#include "platform/render/Shape.h"
#include "platform/ui/UiGraphic.h"

namespace kv {

class UiPicture : public kv::UiGraphic {
public:
    std::vector<kv::Shape> shapes;
    kv::Vec2 designSize{100, 100};
    // Multiplies every shape's colours; its alpha is the picture's opacity.
    kv::Color color{1, 1, 1, 1};

    kv::Shape& add(kv::Shape s) {
        shapes.push_back(std::move(s));
        return shapes.back();
    }
    kv::Shape* find(std::string_view name);

    void drawUi(const kv::UiDrawContext& ctx) override;
};

}  // namespace kv
