#pragma once
// The world pass: every enabled drawable of an active object, farthest first
// (higher z first; then sorting order; then creation order), each through its
// object's transform projected onto the screen plane and the camera.
#include <unordered_map>
#include <vector>
#include "platform/core/Camera.h"
#include "platform/render/Affine2.h"

namespace kv {

class Animator;
class Canvas;
class Drawable;
class Object;
class Runtime;

class WorldPainter {
public:
    // World units -> pixels of a viewport of the given size.
    static Affine2 cameraTransform(const Camera& camera, Vec2 viewportSize);
    // The object's local units -> world, as seen along the camera axis: a body
    // turned about its vertical axis narrows.
    static Affine2 objectTransform(const Object& o);

    void paint(Runtime& rt, Canvas& canvas, const Camera& camera, Vec2 viewportSize);
    std::size_t lastDrawableCount() const { return items_.size(); }

private:
    struct Item {
        float z;
        int order;
        std::size_t index;
        Drawable* drawable;
    };
    std::vector<Item> items_;
    std::unordered_map<const Object*, const Animator*> animators_;
};

}  // namespace kv
