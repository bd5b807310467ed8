/*
 * Runs camera shakes frame by frame and watches the camera's position relative to its rig. A shake
 * moves the camera in ten random steps and then stops by putting it back at local zero;
 * overlapping shakes share that camera, so the first stop ends the jitter of both.
 */
#include <cmath>
#include "AudioGameFixture.h"
#include "audio/CameraRig.h"
#include "audio/CameraShake.h"
#include "platform/core/Random.h"

TEST_F(AudioGameTest, AShakeRunsTenBoundedStepsAndPutsTheCameraBackOnItsRig) {
    rt.camera().center = {0, 2};
    CameraShake& shake = CameraRig::Build(rt);
    kv::Object& cam = shake.object();
    EXPECT_EQ(rt.findWithTag("MainCamera"), &cam);
    ASSERT_NE(cam.parent(), nullptr);
    EXPECT_EQ(cam.parent()->position(), (kv::Vec3{0, 2, 0}));
    rt.frame(0.001);

    // Millisecond frames show every step on its own.
    shake.Shake(0.1f, 0.1f);
    // Shake() takes its first step at once, as the next check shows, so the loop has nine left to
    // count.
    int steps = 1;
    kv::Vec3 last = cam.position();
    EXPECT_FALSE(last == (kv::Vec3{0, 2, 0}));
    for (int i = 0; i < 150; ++i) {
        rt.frame(0.001);
        kv::Vec3 now = cam.position();
        // Most one-millisecond frames fall between two steps and leave the camera where it was.
        if (now == last) continue;
        if (cam.localPosition() == kv::Vec3{}) break;  // the stop
        ++steps;
        EXPECT_LE(std::abs(now.x - last.x), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(now.y - last.y), 0.1f + 1e-5f);
        EXPECT_EQ(now.z, last.z);
        EXPECT_FLOAT_EQ(rt.camera().shakeOffset.x, now.x);
        last = now;
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(cam.localPosition(), kv::Vec3{});
    EXPECT_EQ(rt.camera().shakeOffset, kv::Vec2{});
}

TEST_F(AudioGameTest, AShakeTakesItsTenStepsAt60FramesASecondToo) {
    CameraShake& shake = CameraRig::Build(rt);
    frames(1);
    kv::Random::seed(7);
    auto before = kv::Random::engine();
    shake.Shake(0.1f, 0.1f);
    seconds(0.2);
    auto after = kv::Random::engine();
    // Rewinding the generator and drawing twenty values must reach the state the shake left. That
    // proves ten steps of two draws, even though 0.1 s holds only six frames at 60 fps.
    kv::Random::engine() = before;
    for (int i = 0; i < 20; ++i) kv::Random::value();  // two draws a step
    EXPECT_TRUE(kv::Random::engine() == after);
    EXPECT_EQ(shake.object().localPosition(), kv::Vec3{});
}

TEST_F(AudioGameTest, TheFirstStopEndsEveryJitterAndEachStopResetsTheCamera) {
    CameraShake& shake = CameraRig::Build(rt);
    kv::Object& cam = shake.object();
    frames(1);
    shake.Shake(0.1f, 0.1f);
    seconds(0.05);
    shake.Shake(0.1f, 0.3f);
    // About 0.12 s have passed, beyond the first stop at 0.1 s, while the second shake, begun at
    // 0.05 s, would last until 0.35 s.
    seconds(0.07);  // past the first stop
    EXPECT_EQ(cam.localPosition(), kv::Vec3{});
    seconds(0.1);
    EXPECT_EQ(cam.localPosition(), kv::Vec3{});  // no jitter left
    // The camera is already at zero, so it is moved by hand to make the second stop's reset
    // visible.
    cam.setLocalPosition({1, 1, 0});
    seconds(0.2);  // the second stop
    EXPECT_EQ(cam.localPosition(), kv::Vec3{});
}
