// Particles and animation states, advanced by the runtime's own frames.
#include <gtest/gtest.h>
#include "RecordingRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldPainter.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    EffectsTest() {
        rt.registerScene(0, "Empty", [](kv::Runtime&) {});
        rt.loadSceneNow(0);
    }
    // Advances by whole frames, rounded to the nearest: 0.25 s is 15 frames. Without the added
    // 0.5, a quotient just under a whole number would be cut to one frame fewer.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) rt.frame(kFrame);
    }
    kv::ParticleSystem& particles(kv::ParticleSettings s) {
        auto& o = rt.create("Particles");
        auto& ps = o.add<kv::ParticleSystem>();
        // A fixed seed, replacing whatever the caller set, makes each run draw the same random
        // values.
        s.seed = 99;
        ps.settings = s;
        return ps;
    }
    kv::Runtime rt;
};

}  // namespace

TEST_F(EffectsTest, BurstsAndStreamsEmitTheirCountsAndParticlesDieOfAge) {
    kv::ParticleSettings burst;
    burst.looping = false;
    burst.duration = 0.2f;
    // 30 particles at the start and 5 more at 0.1 s, each living 0.5 s. The checks fall at 0.05 s
    // (30 alive), 0.15 s (35) and 0.65 s (none).
    burst.bursts = {{0, 30}, {0.1f, 5}};
    burst.lifetimeMin = burst.lifetimeMax = 0.5f;
    auto& b = particles(burst);

    kv::ParticleSettings stream;
    stream.rate = 100;
    // A 10 s life outlasts the whole test and the limit of 1000 is not reached, so the count
    // measures the emission rate alone.
    stream.lifetimeMin = stream.lifetimeMax = 10;
    stream.maxParticles = 1000;
    auto& s = particles(stream);

    kv::ParticleSettings capped = stream;
    // At 100 a second the limit is reached after 0.4 s, so by 0.65 s the count must be exactly 40.
    capped.maxParticles = 40;
    auto& c = particles(capped);

    seconds(0.05);
    EXPECT_EQ(b.particleCount(), 30u);
    seconds(0.1);
    EXPECT_EQ(b.particleCount(), 35u);
    seconds(0.5);  // the burst's last particles are 0.55 s old
    EXPECT_EQ(b.particleCount(), 0u);
    EXPECT_FALSE(b.isAlive()) << "a finished burst is over";
    EXPECT_NEAR(static_cast<double>(s.particleCount()), 65, 2) << "100 a second for 0.65 s";
    EXPECT_EQ(c.particleCount(), 40u);
    s.stop();
    seconds(0.5);
    // Had emission gone on, the count would be near 115 by now.
    EXPECT_NEAR(static_cast<double>(s.particleCount()), 65, 2) << "stopping keeps the living";
}

TEST_F(EffectsTest, AParticleTakesItsColourAndSizeFromItsAge) {
    kv::ParticleSettings one;
    one.looping = false;
    one.bursts = {{0, 1}};
    // Equal minimum and maximum leave nothing to chance: the particle's age alone decides its
    // look.
    one.lifetimeMin = one.lifetimeMax = 1;
    one.speedMin = one.speedMax = 0;
    one.sizeMin = one.sizeMax = 1;  // 120 pixels wide on the recording
    one.look = kv::ParticleSettings::Look::Dot;
    one.additive = false;
    // Alpha is 1 at both ends, so opaqueBounds() still counts the particle halfway through its
    // life.
    one.colorOverLife = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    one.sizeOverLife = {{0, 1}, {1, 0}};
    particles(one);
    rt.frame(kFrame);  // born
    seconds(0.5);

    RecordingRenderer rec;
    kv::Canvas canvas(rec);
    kv::WorldPainter().paint(rt, canvas, rt.camera(), rec.size);
    canvas.flush();
    ASSERT_FALSE(rec.batches.empty());
    kv::Rgba8 c = rec.batches[0].vertices[0].color;
    // Halfway from red to blue is about 127 in both channels. One frame of age moves them by 255 /
    // 60, about 4, so a tolerance of 6 allows the birth frame to count or not.
    EXPECT_NEAR(c.r, 127, 6);
    EXPECT_NEAR(c.b, 127, 6);
    EXPECT_NEAR(rec.opaqueBounds().width(), 60, 4) << "half its size at half its life";
}

TEST_F(EffectsTest, BooleanParametersMoveTheStateMachine) {
    auto& o = rt.create("Planet");
    auto& an = o.add<kv::Animator>();
    an.addState("Idle", kv::Animator::Effect::None);
    auto& hurt = an.addState("Damaged", kv::Animator::Effect::Blink);
    hurt.period = 0.2f;
    hurt.amount = 1;
    an.addState("Appear", kv::Animator::Effect::Appear, 0.5f).next = "Idle";
    an.addState("Gone", kv::Animator::Effect::Fade, 0.4f);
    // "*" leaves from any state, while the other two rules need the named one. No rule leads out
    // of Gone.
    an.addTransition("Idle", "Damaged", "IsDamaged", true);
    an.addTransition("Damaged", "Idle", "IsDamaged", false);
    an.addTransition("*", "Gone", "IsDestroyed", true);

    struct Step {
        const char* what;
        const char* parameter;  // set to `value` before advancing
        bool value;
        double seconds;
        const char* state;
        float alpha;
    };
    // The steps run on one animator, each starting where the last ended, so their order matters. A
    // null parameter only lets time pass. Blinking has a period of 0.2 s: 0.15 s in is the dark
    // half, and 0.25 s in is 0.05 s into the next period, lit again. The fade takes 0.4 s, so 0.2
    // s gives alpha 0.5.
    const Step steps[] = {
        {"starts in the first state", nullptr, false, 0.1, "Idle", 1},
        {"damage blinks: off in the second half of a period", "IsDamaged", true, 0.15, "Damaged", 0},
        {"and on again in the next", nullptr, false, 0.1, "Damaged", 1},
        {"healing goes back", "IsDamaged", false, 0.05, "Idle", 1},
        {"from any state", "IsDestroyed", true, 0.2, "Gone", 0.5f},
        {"and stays there", nullptr, false, 0.4, "Gone", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.parameter) an.setBool(s.parameter, s.value);
        seconds(s.seconds);
        EXPECT_EQ(an.currentState(), s.state);
        EXPECT_NEAR(an.alpha(), s.alpha, 0.1f);
    }
    // Cleared before play(), or the "*" rule would apply to Appear as well and pull it to Gone.
    an.setBool("IsDestroyed", false);
    an.play("Appear");
    seconds(0.25);
    EXPECT_LT(an.scale(), 1.2f);
    EXPECT_GT(an.scale(), 0.5f);
    // 0.55 s in total, past the 0.5 s that Appear lasts.
    seconds(0.3);
    EXPECT_EQ(an.currentState(), "Idle") << "a timed state moves on to its next";
}
