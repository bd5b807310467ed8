/*
 * Builds a root at the camera's centre with the tagged camera object below it, then attaches the
 * shake last, once the tag and the zero local position are in place.
 */
#include "audio/CameraRig.h"
#include "audio/CameraShake.h"
#include "content/Tags.h"
#include "platform/core/Runtime.h"

CameraShake& CameraRig::Build(kv::Runtime& rt) {
    kv::Object& rig = rt.create("CameraRig");
    rig.setPosition({rt.camera().center, 0});
    kv::Object& cam = rt.create("Main Camera", &rig);
    cam.tag = tag::MainCamera;
    cam.setLocalPosition({0, 0, 0});
    // The offset is kept by the runtime's camera rather than the rig, so an offset left by an
    // earlier shake is cleared here.
    rt.camera().shakeOffset = {0, 0};
    return cam.add<CameraShake>();
}
