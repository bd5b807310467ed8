/*
 * Launches missiles in a simulated level and judges them by their target, velocity, sound and the
 * trace of spawns and removals. A test holds a Ref, which goes empty when the missile is removed,
 * and steps time with frames() and seconds(), since steering and removal show only after frames
 * have run. The satellite test reads its salvo times and tubes back from the spawn trace. Objects
 * placed for one table row are destroyed before the next, where they would be targets or
 * obstacles.
 */
#include <set>
#include "ArsenalFixture.h"
#include "arsenal/Missile.h"
#include "arsenal/SatelliteScript.h"
#include "audio/PlaybackChannel.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"

class MissileTest : public ArsenalTest {
protected:
    // A missile in flight, nose up, on the collider depth like the satellite's.
    kv::Ref<Missile> launch(kv::Vec2 at) {
        kv::Object* m = rt.spawn(templates::Missile, {at, 2}).get();
        return m->get<Missile>()->ref<Missile>();
    }
    // An emptied Ref is tested first because object() cannot be reached through it. A missile
    // whose removal has been requested counts as gone even while the object still exists.
    static bool gone(const kv::Ref<Missile>& m) { return !m || m->object().removalRequested(); }
};

TEST_F(MissileTest, TargetsAreChosenByTagPriority) {
    struct Case {
        std::vector<const char*> present;
        const char* chosen;  // nullptr: nothing to chase
    };
    // The rows chain into one order: Enemy and Boss beat Diamond, EnemyTutorial beats Boss,
    // Diamond beats Enemy2, and Enemy2 beats Escombros and EMP. Those last two are not targets
    // even when nothing else is there. Several winners are placed second, so being placed first is
    // not enough.
    const Case cases[] = {{{"Diamond", "Enemy"}, "Enemy"},         {{"Diamond", "Boss"}, "Boss"},
                          {{"Boss", "EnemyTutorial"}, "EnemyTutorial"}, {{"Enemy2", "Diamond"}, "Diamond"},
                          {{"Enemy2", "Escombros", "EMP"}, "Enemy2"},   {{"Escombros", "EMP"}, nullptr}};
    enterLevel();
    for (const auto& c : cases) {
        std::vector<kv::Object*> made;
        float x = -3;
        for (const char* tag : c.present) made.push_back(&place(tag, {x += 1.5f, 5}));
        kv::Object* chosen = Missile::chooseTarget(rt);
        if (c.chosen) {
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->tag, c.chosen);
        } else {
            EXPECT_EQ(chosen, nullptr);
        }
        for (kv::Object* o : made) o->destroy();
        frames(1);
    }
}

TEST_F(MissileTest, TheLastAsteroidGoneTheMissileTurnsToTheDiamond) {
    enterLevel();
    kv::Object& asteroid = place("Enemy", {-3, 4});
    kv::Object& diamond = place("Diamond", {3.5f, -1});
    kv::Ref<Missile> m = launch({0, -3});
    // The asteroid lies left of the launch point and the diamond right of it, so the sign of the x
    // velocity tells which one is being chased.
    seconds(0.3);
    EXPECT_EQ(m->target.get(), &asteroid);
    EXPECT_LT(m->rb.velocity().x, 0.f);  // heading left, for the asteroid
    asteroid.destroy();
    frames(2);
    EXPECT_EQ(m->target.get(), &diamond);
    // It reaches the diamond and is spent there.
    for (int i = 0; i < 600 && !gone(m); ++i) frames(1);
    // The loop gives up after 600 frames, so a missile that never arrives fails here instead of
    // hanging the test.
    ASSERT_EQ(rt.findWithTag("Missile"), nullptr);
    bool nearDiamond = false;
    for (auto& e : kv::Trace::get().ofKind("remove"))
        if (e.str("tag") == "Missile")
            nearDiamond = kv::Vec2::distance({e.fields["x"].get<float>(), e.fields["y"].get<float>()}, {3.5f, -1}) < 0.7f;
    EXPECT_TRUE(nearDiamond);
}

TEST_F(MissileTest, OnlyEnemySideObjectsStopAMissile) {
    struct Case {
        const char* tag;
        bool explodes;
    };
    const Case cases[] = {{"Escombros", false}, {"EMP", false}, {"Missile", false}, {"Laser", false},
                          {"Lasercito", true},  {"BossLaser", true}, {"Boss2", true}};
    enterLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        kv::Object& far = place("Enemy", {0, 7.5f});  // the target straight ahead
        // Lies on the straight line from the launch point at y -2 to the target at y 7.5, so the
        // missile either passes through it or is stopped by it.
        kv::Object& inTheWay = place(c.tag, {0, 0}, 0.3f);
        kv::Ref<Missile> m = launch({0, -2});
        seconds(0.6);  // well past the object in the way
        EXPECT_EQ(gone(m), c.explodes);
        if (!gone(m)) m->object().destroy();
        far.destroy();
        inTheWay.destroy();
        frames(1);
    }
}

TEST_F(MissileTest, AMissileLeftWithNothingToChaseFliesOnAndIsRemovedOffScreen) {
    rt.prefs().setFloat("fxVol", 0.4f);
    enterLevel();
    kv::Object& asteroid = place("Enemy", {0, 5});
    kv::Ref<Missile> m = launch({0, 0});
    seconds(0.2);
    asteroid.destroy();
    seconds(0.5);
    EXPECT_FALSE(gone(m));
    // The asteroid was straight above the launch point, so the whole speed lies in y and can be
    // compared directly.
    EXPECT_NEAR(m->rb.velocity().y, m->speed, 0.05f);  // the last course, kept
    PlaybackChannel* engine = m->propulsionSound.get();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_FLOAT_EQ(engine->volume(), 0.4f);
    seconds(3);
    EXPECT_TRUE(gone(m));
}

TEST_F(MissileTest, AMissileLaunchedWithNothingToChaseFliesOutAlongItsNose) {
    enterLevel();
    kv::Ref<Missile> m = launch({0, 0});
    seconds(0.5);
    ASSERT_FALSE(gone(m));
    EXPECT_NEAR(m->rb.velocity().y, m->speed, 0.05f);
    seconds(4);
    EXPECT_TRUE(gone(m)) << "it does not hang where it was launched";
}

TEST_F(MissileTest, TheEngineSoundsWithinFivePercentOfItsPitch) {
    enterLevel();
    std::vector<kv::Ref<Missile>> salvo;
    for (int i = 0; i < 40; ++i) salvo.push_back(launch({-4 + 0.2f * static_cast<float>(i), -6}));
    frames(1);
    float low = 2, high = 0;
    for (auto& m : salvo) {
        float p = m->propulsionSound->pitch();
        low = std::min(low, p);
        high = std::max(high, p);
    }
    EXPECT_GE(low, 0.95f);
    EXPECT_LE(high, 1.05f);
    // A fixed pitch of 1 would pass both bounds; this demands that the forty missiles do not all
    // sound alike.
    EXPECT_LT(low, high);
}

class SatelliteTest : public ArsenalTest {};

TEST_F(SatelliteTest, SalvosByUpgradeLevelAndSize) {
    struct Case {
        int satelite, misiles, scene;
        double first;  // seconds after the start; < 0: never
    };
    const Case cases[] = {{10, 11, kLevelScene, 5.5},  {0, 5, kLevelScene, 20.5}, {4, 3, scene::Tutorial, 40.5},
                          {3, 4, kLevelScene, -1},     {10, 12, kLevelScene, -1}};
    for (const auto& c : cases) {
        resetState();
        kv::Trace::get().clear();
        game().record.satelite = c.satelite;
        game().record.misiles = c.misiles;
        enterLevel(c.scene);
        SCOPED_TRACE("satelite " + std::to_string(c.satelite) + ", misiles " + std::to_string(c.misiles));
        const double started = now() - kFrame;
        SatelliteScript& sat = *parts.satellite;
        float tube1 = sat.launcher1->position().x, tube2 = sat.launcher2->position().x;
        std::vector<double> at;
        std::vector<int> tubes;
        float peakAlpha = 0;
        // A firing row runs past its last launch: the first gives 5.5 + 0.34 * 11 + 0.6 = 9.84 s,
        // with 0.34 just above the 0.33 s wait and the rest left for the fade-out. A row that must
        // never fire runs 45 s, beyond the latest first launch in the table, 40.5 s.
        const double until = c.first < 0 ? 45 : c.first + 0.34 * c.misiles + 0.6;
        while (now() - started < until) {
            frames(1);
            peakAlpha = std::max(peakAlpha, sat.object().alpha);
            auto missiles = spawnsOf("Missile");
            // The trace holds the launches since the row began, so entries from at.size() on are
            // the new ones and get this frame's time.
            for (std::size_t k = at.size(); k < missiles.size(); ++k) {
                at.push_back(now() - started);
                float x = missiles[k].fields["x"].get<float>();
                // 0 means neither tube and fails the alternation check below.
                tubes.push_back(std::abs(x - tube1) < 1e-3 ? 1 : (std::abs(x - tube2) < 1e-3 ? 2 : 0));
            }
        }
        if (c.first < 0) {
            EXPECT_TRUE(at.empty());
            EXPECT_EQ(peakAlpha, 0.f);  // never seen either
            continue;
        }
        ASSERT_EQ(at.size(), static_cast<std::size_t>(c.misiles));
        EXPECT_NEAR(at.front(), c.first, 1.5 * kFrame);
        for (std::size_t k = 1; k < at.size(); ++k) {
            EXPECT_GE(at[k] - at[k - 1], 0.33 - 1e-6);  // a wait ends on the first frame past it
            EXPECT_LE(at[k] - at[k - 1], 0.33 + kFrame);
        }
        for (std::size_t k = 0; k < tubes.size(); ++k) EXPECT_EQ(tubes[k], k % 2 == 0 ? 1 : 2) << "missile " << k;
        EXPECT_FLOAT_EQ(peakAlpha, 1.f);
        EXPECT_LT(sat.object().alpha, 0.01f);  // faded out again
    }
}
