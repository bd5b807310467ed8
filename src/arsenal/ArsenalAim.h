#pragma once
// Where the weapons aim and where their objects sit. The pointer's world point
// lies on the camera's plane, in front of the scene; the crosshair is pushed
// from there towards the scene. Weapon objects that carry colliders sit
// behind the scene's actors, so a tap on an enemy under a beam, a shield or a
// black hole still reaches the enemy; their looks are drawn in front.
#include <string>
#include "platform/core/Math.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

struct ArsenalAim {
    static constexpr float kCameraPlaneZ = -10.f;
    static constexpr float kCrosshairPush = 6.7f;   // towards the scene, from the camera's plane
    static constexpr float kCrosshairScale = 0.17f;
    static constexpr float kCrosshairSeconds = 2.f;
    static constexpr float kColliderZ = 2.f;        // behind the enemies and the planet

    // The pointer's world point, on the camera's plane.
    static kv::Vec3 pointerWorld(kv::Runtime& rt);
    // The primary pointer went down this frame on the game, not on a button or
    // a panel: a press of a control is not an aim.
    static bool touchedGame(kv::Runtime& rt);
    // Turns an object about the screen axis so that its up direction points at a world point.
    static void turnUpTowards(kv::Object& o, kv::Vec2 target);
    // The crosshair marker left at an aimed point for two seconds.
    static void placeCrosshair(kv::Runtime& rt, const std::string& templateName, kv::Vec3 at, kv::Quat rotation);
    // A world point on the collider depth.
    static kv::Vec3 behind(kv::Vec3 p) { return {p.x, p.y, kColliderZ}; }
    // Beyond the visible area by more than the margin.
    static bool outsideView(kv::Runtime& rt, kv::Vec2 p);
};
