/*
 * Tweens the object's y scale to 1, keeping x and z.
 */
#include "bosses/LaserGrowth.h"
#include "platform/core/Runtime.h"

void LaserGrowth::start() {
    kv::Vec3 s = object().localScale();
    runtime().tweens().scale(object(), {s.x, 1, s.z}, growSeconds).setEase(kv::Ease::OutCubic);
}
