/*
 * Each update projects the target through the camera onto the canvas and adds the offset; without
 * a target nothing moves.
 */
#include "scenes/UiWorldAnchor.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiLayout.h"

void UiWorldAnchor::update() {
    kv::Object* t = target.get();
    if (!t) return;
    kv::Camera& cam = runtime().camera();
    kv::Vec2 at = kv::UiLayout::screenToCanvas(cam.worldToScreen(t->position().xy()), cam.screenSize) + offset;
    kv::Vec3 p = object().localPosition();
    object().setLocalPosition({at.x, at.y, p.z});
}
