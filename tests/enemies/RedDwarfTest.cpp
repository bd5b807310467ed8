// The red dwarf in the skies of Kepler-186f and Gliese 581d: which combat
// scenes have one, and the ejections it throws out (when, where, how big,
// for how long, never two at once).
#include <cmath>
#include <map>
#include <vector>
#include "CombatFixture.h"
#include "content/TemplateNames.h"
#include "enemies/RedDwarfStar.h"
#include "scenes/RedDwarfArt.h"

namespace {

constexpr int kScene = 900;  // a combat scene of the world under test

class RedDwarfTest : public CombatTest {
protected:
    void enterWorld(World w, int levelInWorld) {
        rt.registerScene(kScene, "Combat", [w, levelInWorld](kv::Runtime& r) { CombatScene::build(r, w, levelInWorld); });
        rt.loadSceneNow(kScene);
        frames(1);
    }
    kv::Object* star() const { return rt.findByName(RedDwarfArt::kStarName); }
    std::vector<kv::Object*> ejections() const {
        std::vector<kv::Object*> out;
        for (auto& o : rt.objects())
            if (o->name == templates::CoronalMass && !o->removalRequested()) out.push_back(o.get());
        return out;
    }
};

TEST_F(RedDwarfTest, OnlyTheTwoRedDwarfWorldsHaveOneInEveryCombatScene) {
    struct Case {
        World world;
        int level;  // 0: the shared scene of levels 1-14; 15: the boss
        bool star;
    };
    for (Case c : {Case{World::Kepler186f, 0, true}, Case{World::Kepler186f, 15, true}, Case{World::Gliese581d, 0, true},
                   Case{World::Gliese581d, 15, true}, Case{World::Earth, 3, false}, Case{World::Callisto, 0, false},
                   Case{World::Callisto, 15, false}}) {
        SCOPED_TRACE(testing::Message() << "world " << worldIndex(c.world) << " level " << c.level);
        enterWorld(c.world, c.level);
        kv::Object* s = star();
        ASSERT_EQ(s != nullptr, c.star);
        if (!s) continue;
        EXPECT_EQ(s->get<RedDwarfStar>()->coronalMass, templates::CoronalMass);
        EXPECT_EQ(ejections().size(), 1u) << "the first ejection comes at once";
        // In the sky: behind everything that plays, clear of the planet.
        EXPECT_GT(s->position().z, 1);
        EXPECT_GT(s->position().xy().length(), CombatScene::kPlanetRadius + RedDwarfArt::kStarRadius);
        EXPECT_TRUE(s->colliders().empty());
    }
}

// Every ejection over 30 s, by the time it came, with what it was given.
struct Ejection {
    double bornAt = -1, goneAt = -1;
    float size = 0, angle = 0;
    kv::Vec3 at;
    kv::Vec3 scale;
};

TEST_F(RedDwarfTest, EjectionsComeEveryFiveSecondsFromTheStartAndLiveThreePointThree) {
    for (World w : {World::Kepler186f, World::Gliese581d}) {
        SCOPED_TRACE(worldIndex(w));
        enterWorld(w, 0);
        // The first ejection came as the star started, in the frame that entered the scene.
        const double started = rt.time().time;
        const kv::Vec3 starAt = star()->position();
        std::map<const kv::Object*, Ejection> seen;
        std::map<const kv::Object*, kv::Ref<kv::Object>> refs;
        int mostAlive = 0;
        for (int f = 0; f < static_cast<int>(30 / kFrame); ++f) {
            const auto alive = ejections();
            mostAlive = std::max(mostAlive, static_cast<int>(alive.size()));
            for (kv::Object* o : alive)
                if (!seen.count(o)) {
                    seen[o] = {rt.time().time - started, -1, o->localScale().x, o->rotation().zDegrees(), o->position(),
                               o->localScale()};
                    refs[o] = o->ref();
                }
            for (auto& [o, r] : refs)
                if (!r && seen[o].goneAt < 0) seen[o].goneAt = rt.time().time - started;
            frames(1);
        }
        EXPECT_EQ(mostAlive, 1);
        ASSERT_EQ(seen.size(), 6u);  // at 0, 5, 10, 15, 20 and 25 s after the star started
        std::vector<Ejection> byTime;
        for (auto& [o, e] : seen) byTime.push_back(e);
        std::sort(byTime.begin(), byTime.end(), [](auto& a, auto& b) { return a.bornAt < b.bornAt; });
        float smallest = 2, largest = 0;
        for (std::size_t i = 0; i < byTime.size(); ++i) {
            const Ejection& e = byTime[i];
            SCOPED_TRACE(i);
            EXPECT_NEAR(e.bornAt, 5.0 * static_cast<double>(i), 1.5 * kFrame);
            if (e.goneAt >= 0) {
                EXPECT_NEAR(e.goneAt - e.bornAt, RedDwarfStar::kEjectionSeconds, 1.5 * kFrame);
            }
            EXPECT_GE(e.size, RedDwarfStar::kSmallest);
            EXPECT_LE(e.size, RedDwarfStar::kLargest);
            EXPECT_EQ(e.scale.y, e.size);
            EXPECT_EQ(e.scale.z, e.size);
            // On the star, a little behind it, turned in the screen plane by whole degrees.
            EXPECT_EQ(e.at.xy(), starAt.xy());
            EXPECT_NEAR(e.at.z, starAt.z + RedDwarfStar::kBehindStar, 1e-4f);
            const float degrees = e.angle < 0 ? e.angle + 360 : e.angle;
            EXPECT_NEAR(degrees, std::round(degrees), 0.01f);
            smallest = std::min(smallest, e.size);
            largest = std::max(largest, e.size);
        }
        EXPECT_LT(smallest, largest) << "each ejection draws its own size";
        EXPECT_NE(byTime[0].angle, byTime[1].angle) << "and its own direction";
    }
}

}  // namespace
