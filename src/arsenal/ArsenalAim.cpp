/*
 * Stateless helpers that turn pointer input into aim points, rotations and markers for the
 * weapons.
 */
#include "arsenal/ArsenalAim.h"
#include "enemies/OffScreen.h"
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"

kv::Vec3 ArsenalAim::pointerWorld(kv::Runtime& rt) { return {rt.pointerWorld(), kCameraPlaneZ}; }

bool ArsenalAim::touchedGame(kv::Runtime& rt) {
    if (!rt.pointer().down) return false;
    kv::Vec2 at = kv::UiCanvas::pointerOnCanvas(rt);
    // A hit on one canvas is enough to refuse the touch.
    for (kv::UiCanvas* c : kv::UiCanvas::ordered(rt))
        if (c->hit(at)) return false;
    return true;
}

void ArsenalAim::turnUpTowards(kv::Object& o, kv::Vec2 target) {
    kv::Vec2 dir = (target - o.position().xy()).normalized();
    float angle = std::atan2(dir.y, dir.x) * kv::kRadToDeg;
    // atan2 measures from the x axis while up is the y axis, hence the 90: a target straight above
    // gives 0, one to the right gives -90.
    o.setRotation(kv::Quat::zRotation(angle - 90.f));
}

void ArsenalAim::placeCrosshair(kv::Runtime& rt, const std::string& templateName, kv::Vec3 at, kv::Quat rotation) {
    if (templateName.empty()) return;
    kv::Object* mark = rt.spawn(templateName, at, rotation).get();
    if (!mark) return;
    mark->setLocalScale({kCrosshairScale, kCrosshairScale, kCrosshairScale});
    // From the camera's plane at -10 this puts the mark at -3.3.
    mark->translate({0, 0, kCrosshairPush});
    mark->destroy(kCrosshairSeconds);
}

bool ArsenalAim::outsideView(kv::Runtime& rt, kv::Vec2 p) { return OffScreen::beyond(rt.camera(), p); }
