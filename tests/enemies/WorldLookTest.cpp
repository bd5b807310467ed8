// Each world's combat sky holds its own scenery, and its rocks take its look
// while a skin the player chose keeps its own.
#include <set>
#include <string>
#include <vector>
#include "CombatFixture.h"
#include "content/TemplateNames.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CallistoArt.h"
#include "scenes/DebrisTemplates.h"
#include "scenes/ShooterTemplates.h"
#include "scenes/RedDwarfArt.h"

namespace {

// enterWorld registers this same number again for each world, so these tests need a later
// registration to replace the earlier one.
constexpr int kScene = 901;

class WorldLookTest : public CombatTest {
protected:
    // The builder lambda captures the world by value because it runs when the scene loads, not
    // when it is registered. One frame passes before the caller looks at the scene.
    void enterWorld(World w) {
        rt.registerScene(kScene, "Combat", [w](kv::Runtime& r) { CombatScene::build(r, w, 0); });
        rt.loadSceneNow(kScene);
        frames(1);
    }
    // Looks up a fixed list of names, so a new piece of scenery has to be added here before the
    // table below can notice it.
    std::set<std::string> scenery() const {
        std::set<std::string> out;
        for (const char* name : {"DistantEarth", "DistantMoon", "NeighbourWorld", "Dust", CallistoArt::kJupiterName, RedDwarfArt::kStarName})
            if (rt.findByName(name)) out.insert(name);
        return out;
    }
    // Spawns a rock in the current world and copies the fill of its first shape before destroying
    // it, since the pointer must not be used afterwards.
    kv::Color rockColour(const char* name) {
        kv::Object* o = rt.spawn(name, {0, 4, -0.5f}).get();
        kv::Color c = o->get<kv::ShapeRenderer>()->shapes.front().fill;
        o->destroy();
        frames(1);
        return c;
    }
};

TEST_F(WorldLookTest, EachWorldsSkyHasItsOwnScenery) {
    struct Case {
        World world;
        std::set<std::string> scenery;
    };
    // The sets are exact: an extra piece fails just as a missing one does. Jupiter and EnanaRoja
    // are written out here, which pins the values of the name constants used by scenery().
    const Case cases[] = {
        {World::Earth, {}},
        {World::Moon, {"DistantEarth"}},
        {World::Mars, {"DistantMoon", "Dust"}},
        {World::Callisto, {"Jupiter"}},
        {World::Kepler186f, {"EnanaRoja", "NeighbourWorld"}},
        {World::Gliese581d, {"EnanaRoja", "NeighbourWorld"}},
    };
    for (const Case& c : cases) {
        enterWorld(c.world);
        EXPECT_EQ(scenery(), c.scenery) << "world " << worldIndex(c.world);
        for (const std::string& name : c.scenery) {
            kv::Object* o = rt.findByName(name);
            EXPECT_TRUE(o->colliders().empty()) << name << " touches nothing";
            EXPECT_GT(o->position().z, 1) << name << " lies behind the fight";
        }
    }
}

// The two red dwarfs differ: Kepler-186 larger and amber, Gliese 581 smaller and redder, on opposite sides.
TEST_F(WorldLookTest, TheTwoRedDwarfsAreStarsOfTheirOwn) {
    struct Star {
        float scale;
        kv::Color body;
        float x;
    };
    // Copies the numbers out of the star, because the next call loads another world and the first
    // star cannot be relied on after that.
    auto starOf = [this](World w) {
        enterWorld(w);
        kv::Object* s = rt.findByName(RedDwarfArt::kStarName);
        return Star{s->localScale().x, s->get<kv::ShapeRenderer>()->shapes[1].fill, s->position().x};
    };
    const Star kepler = starOf(World::Kepler186f), gliese = starOf(World::Gliese581d);
    // The drawn radius is the object's scale times the art's own radius, so Kepler's star must
    // come out twice as wide as Gliese's whatever kStarRadius is.
    EXPECT_NEAR(kepler.scale * RedDwarfArt::kStarRadius, 2.2f, 1e-4);
    EXPECT_NEAR(gliese.scale * RedDwarfArt::kStarRadius, 1.1f, 1e-4);
    EXPECT_GT(kepler.body.g, gliese.body.g + 0.1f) << "amber against red";
    EXPECT_GT(kepler.x, 0);
    EXPECT_LT(gliese.x, 0);
}

TEST_F(WorldLookTest, RocksTakeTheirWorldsLookUnlessASkinIsChosen) {
    enterWorld(World::Earth);
    const kv::Color earth = rockColour(templates::GreenAsteroid);
    const kv::Color earthEmber = rockColour(templates::AsteroidBySkin[1][0]);
    enterWorld(World::Moon);
    const kv::Color moon = rockColour(templates::GreenAsteroid);
    const kv::Color moonEmber = rockColour(templates::AsteroidBySkin[1][0]);
    // Green #52C41A a quarter of the way to the Moon's grey #9AA3AD (the body is drawn at 0.8 of it).
    EXPECT_NEAR(earth.r, 0.8f * 0x52 / 255.f, 1e-3);
    // Red goes from 82 towards 154 by a quarter, giving 100, and 0.8 * 100 / 255 is about 0.314.
    // Green goes from 196 to 187.75, about 0.589.
    EXPECT_NEAR(moon.r, 0.8f * (0x52 + (0x9A - 0x52) * 0.25f) / 255.f, 1e-3);
    EXPECT_NEAR(moon.g, 0.8f * (0xC4 + (0xA3 - 0xC4) * 0.25f) / 255.f, 1e-3);
    // The chosen skin is compared with its own reading on Earth, so the check holds whatever
    // colour that skin has.
    EXPECT_EQ(moonEmber.r, earthEmber.r);
    EXPECT_EQ(moonEmber.g, earthEmber.g);
}

// Metal takes half its world's tint: Mars's rust #C1440E, a tenth of the way from white.
TEST_F(WorldLookTest, DebrisAndShootersTakeTheirWorldsTint) {
    DebrisTemplates::registerAll(rt);
    ShooterTemplates::registerAll(rt);
    struct Case {
        World world;
        kv::Color tint;
    };
    const kv::Color white{1, 1, 1, 1};
    // For red, 0xC1 / 255 is about 0.757, and a tenth of the way there from 1 is about 0.976.
    // Green comes to about 0.927 and blue to about 0.905.
    const kv::Color mars{1 + (0xC1 / 255.f - 1) * 0.1f, 1 + (0x44 / 255.f - 1) * 0.1f, 1 + (0x0E / 255.f - 1) * 0.1f, 1};
    for (const Case& c : {Case{World::Earth, white}, Case{World::Mars, mars}}) {
        enterWorld(c.world);
        for (const char* name : {templates::SmallDebris, templates::CallistoDrone, templates::Capsule}) {
            kv::Object* o = rt.spawn(name, {0, 4, -0.5f}).get();
            // The tint is read from the renderer's own colour, not from a shape's fill as in
            // rockColour, and the renderer may sit on a child object.
            const kv::Color got = o->getInChildren<kv::ShapeRenderer>()->color;
            EXPECT_NEAR(got.r, c.tint.r, 1e-4) << name << " in world " << worldIndex(c.world);
            EXPECT_NEAR(got.g, c.tint.g, 1e-4) << name;
            EXPECT_NEAR(got.b, c.tint.b, 1e-4) << name;
            o->destroy();
            frames(1);
        }
    }
}

}  // namespace
