#pragma once
// Keeps a UI element (a child of the canvas, anchored at its centre) on the
// screen point of a world object, shifted by an offset in reference pixels:
// a tutorial arrow that points at something in the world.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class UiWorldAnchor : public kv::Component {
public:
    kv::Ref<kv::Object> target;
    kv::Vec2 offset{};

    void update() override;
};
