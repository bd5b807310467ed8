// The bot's aim error: a tap aimed at an attacker lands within the error of
// it, spread over that disc, the same way again for the same seed.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "app/Autoplay.h"
#include "content/Tags.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

namespace {

constexpr int kAnyScene = 200;  // a scene with no buttons: the bot only taps attackers

// Where, in world units, the bot's first `count` taps land on a field with one rock at (2, 3).
std::vector<kv::Vec2> taps(double aimError, std::uint64_t seed, int count = 40) {
    kv::Runtime rt;
    GameState game;
    rt.setGameData(&game);
    rt.registerScene(kAnyScene, "a field", [](kv::Runtime& r) {
        kv::Object& rock = r.create("Rock");
        rock.tag = tag::Enemy;
        rock.setPosition({2, 3, 0});
    });
    rt.loadSceneNow(kAnyScene);
    Autoplay bot(4, 0, 0, false, aimError, seed);
    std::vector<kv::Vec2> landed;
    for (int frame = 0; frame < 60 * 60 && static_cast<int>(landed.size()) < count; ++frame) {
        kv::PointerState p = bot.next(rt);
        if (p.down) landed.push_back(rt.camera().screenToWorld(p.screen));
        rt.frame(1.0 / 60);
    }
    return landed;
}

}  // namespace

TEST(AutoplayAim, TapsLandWithinTheAimErrorSpreadOverItAndRepeatForTheSeed) {
    const kv::Vec2 rock{2, 3};
    auto exact = taps(0, 1);
    ASSERT_EQ(exact.size(), 40u);
    for (kv::Vec2 at : exact) EXPECT_LT(kv::Vec2::distance(at, rock), 0.01f) << "no error: on the rock";

    auto scattered = taps(0.25, 1);
    ASSERT_EQ(scattered.size(), 40u);
    float farthest = 0;
    int left = 0, below = 0;
    for (kv::Vec2 at : scattered) {
        const float d = kv::Vec2::distance(at, rock);
        EXPECT_LE(d, 0.25f + 0.01f);
        farthest = std::max(farthest, d);
        left += at.x < rock.x;
        below += at.y < rock.y;
    }
    EXPECT_GT(farthest, 0.2f) << "the taps reach out towards the edge of the disc";
    EXPECT_GT(left, 8);
    EXPECT_LT(left, 32);
    EXPECT_GT(below, 8);
    EXPECT_LT(below, 32);

    auto again = taps(0.25, 1), otherSeed = taps(0.25, 2);
    ASSERT_EQ(again.size(), scattered.size());
    ASSERT_EQ(otherSeed.size(), scattered.size());
    int same = 0, sameAsOther = 0;
    for (size_t i = 0; i < scattered.size(); ++i) {
        same += kv::Vec2::distance(scattered[i], again[i]) < 1e-4f;
        sameAsOther += kv::Vec2::distance(scattered[i], otherSeed[i]) < 1e-4f;
    }
    EXPECT_EQ(same, 40) << "the same seed, the same taps";
    EXPECT_LT(sameAsOther, 5) << "another seed, other taps";
}
