/*
 * Pushes the laser once at start and then waits for contacts. A missile destroys it within the
 * contact, while the planet only marks it spent so that update removes it. A shield contact spawns
 * a burst and changes no state here.
 */
#include "enemies/LaserDroneCallisto.h"
#include <cmath>
#include "content/Tags.h"
#include "platform/core/Runtime.h"

void LaserDroneCallisto::start() {
    SetUp(runtime());
    object().body().addRelativeForce({0, -laserLaunchForce});
}

void LaserDroneCallisto::onTrigger(kv::Object& other) {
    if (spent_ || object().removalRequested()) return;
    kv::Runtime& rt = runtime();
    if (other.tag == tag::Missile) {
        FlashScreen();
        object().destroy();
    } else if (other.tag == tag::Planet) {
        SpawnFor(rt, lasercitoParts, object().position(), object().rotation(), kImpactSeconds);
        SpawnFor(rt, laserCallistoImpactSound, object().position(), object().rotation(), kImpactSeconds);
        spent_ = true;
    } else if (other.tag == tag::Shield) {
        SpawnFor(rt, lasercitoPumParts, object().position(), object().rotation(), kShieldBurstSeconds);
    }
}

void LaserDroneCallisto::update() {
    if (object().removalRequested()) return;
    const kv::Camera& cam = runtime().camera();
    float halfH = cam.halfHeight();
    // Half width is half height times the aspect ratio: halfH 5 on a 1600 by 800 screen gives 10,
    // so removal starts beyond 11.5 sideways.
    float halfW = halfH * cam.screenSize.x / cam.screenSize.y;
    kv::Vec2 d = object().position().xy() - cam.center;
    bool gone = std::abs(d.x) > halfW + kViewMargin || std::abs(d.y) > halfH + kViewMargin;
    if (spent_ || gone) object().destroy();
}
