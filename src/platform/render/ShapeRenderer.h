#pragma once
// Draws an object as a list of vector shapes (see Shape), in list order. The
// renderer's colour multiplies every shape: the object's sprite colour.
#include <string_view>
#include <vector>
#include "platform/render/Drawable.h"
#include "platform/render/Shape.h"

namespace kv {

class ShapeRenderer : public Drawable {
public:
    Color color{1, 1, 1, 1};
    std::vector<Shape> shapes;

    Shape& add(Shape s) {
        shapes.push_back(std::move(s));
        return shapes.back();
    }
    Shape* find(std::string_view name);

    void draw(Canvas& canvas, const DrawContext& ctx) override;
};

}  // namespace kv
