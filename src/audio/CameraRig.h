#pragma once
// The camera as the shake expects it: a root "CameraRig" at the view's resting
// centre and under it the camera object "Main Camera", tagged "MainCamera", at
// (0, 0, 0) with its CameraShake. Each scene builds its own rig.
namespace kv {
class Runtime;
}
class CameraShake;

struct CameraRig {
    static CameraShake& Build(kv::Runtime& rt);
};
