// The loading panel's line about a level, from tables made here: what the
// level sends, then what is new, the moon, or how many.
#include <gtest/gtest.h>
#include "level/LevelData.h"
#include "scenes/LevelNotes.h"

namespace {

// Builds the tables of level k with one wave for each count, so {5, 7} means two waves and 12
// attackers. The kinds belong to the level as a whole, not to single waves.
LevelTables level(int k, std::vector<int> counts, std::vector<std::string> kinds) {
    LevelTables t;
    t.level = k;
    for (int n : counts) t.waves.push_back({"w", n, 1});
    t.enemiesToUse = std::move(kinds);
    return t;
}

TEST(LevelNotes, EachLevelSaysWhatItSendsAndWhatIsNew) {
    // The levels build on each other, since what is new depends on the level before. Level 2 has
    // none before it here and gives a plain total. Level 3 brings yellow rocks under the Ember
    // name, so the plain yellow kind in level 4 is no news and the line falls back to counts: 6 +
    // 8 = 14, up from 5 + 8 = 13.
    WorldLevelData earth;
    earth.world = World::Earth;
    earth.levels = {level(2, {5, 7}, {"AsteroideVerdeS", "AsteroideVerdeS"}),
                    level(3, {5, 8}, {"AsteroideVerdeS", "AsteroideAmarilloSEmber"}),
                    level(4, {6, 8}, {"AsteroideVerdeS", "AsteroideAmarilloS"}),
                    level(5, {6, 8}, {"AsteroideVerdeS", "AsteroideAmarilloS", "Capsule"}),
                    level(6, {1}, {"DroneCallisto"})};
    struct Case {
        int level;
        const char* line;
    };
    const Case cases[] = {
        {2, "2 waves of green rocks. 12 attackers in all."},
        {3, "2 waves of green and yellow rocks. New here: yellow rocks, two taps each."},
        {4, "2 waves of green and yellow rocks. 14 attackers in all, up from 13."},
        // Earth's moon first circles the planet in level 5; the capsule, new too, comes first.
        {5, "2 waves of green and yellow rocks, with capsules. New here: capsules, they hang back and fire green lasers."},
        {6, "1 wave of drones. New here: drones, they stop to fire lasers at the planet."},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelNotes::line(World::Earth, c.level, &earth), c.line) << "level " << c.level;

    // The list starts at level 2, so index 3 is level 5. Without the capsule its kinds match those
    // of level 4, and the moon gets its turn in the line.
    earth.levels[3] = level(5, {6, 8}, {"AsteroideVerdeS", "AsteroideAmarilloS"});
    EXPECT_EQ(LevelNotes::line(World::Earth, 5, &earth),
              "2 waves of green and yellow rocks. The moon circles the planet here and breaks whatever it meets.");
    EXPECT_EQ(LevelNotes::line(World::Earth, 7, &earth), "") << "a level the tables lack says nothing";
}

// A boss line needs no tables, hence the null pointer; world and level number alone choose the
// text.
TEST(LevelNotes, TheBossLevelNamesItsBoss) {
    EXPECT_EQ(LevelNotes::line(World::Kepler186f, 15, nullptr),
              "Boss level: the GUNSHIP. Its two cannons fire pairs of lasers: raise shields and strike back.");
    EXPECT_EQ(LevelNotes::line(World::Earth, 15, nullptr),
              "Boss level: the SAUCER. Tap it, and hit it with missiles, the HexaCannon and HexaBombs before its laser "
              "burns the planet.");
}

}  // namespace

#include "scenes/BossScenes.h"

namespace {

// Each boss level's panel draws its own boss: six looks, none empty, no two alike.
TEST(LevelNotes, EachBossHasAnEmblemOfItsOwn) {
    std::vector<std::vector<kv::Shape>> looks;
    for (int n = 1; n <= 6; ++n) {
        const BossSceneParts* parts = BossScenes::partsOf(n);
        // Stops the test before a missing entry or an unset emblem function could be called.
        ASSERT_TRUE(parts && parts->emblem) << "boss " << n;
        std::vector<kv::Shape> look;
        parts->emblem(look);
        EXPECT_GE(look.size(), 3u) << "boss " << n;
        for (std::size_t m = 0; m < looks.size(); ++m) {
            // The sizes are compared first because this form of std::equal reads as many shapes
            // from the second list as the first one has, and would run past the end of a shorter
            // one. Shapes match on kind, points and radius only, so two emblems that differ in
            // nothing else still count as alike.
            const bool same = look.size() == looks[m].size() &&
                              std::equal(look.begin(), look.end(), looks[m].begin(), [](const kv::Shape& a, const kv::Shape& b) {
                                  return a.kind == b.kind && a.points == b.points && a.radius == b.radius;
                              });
            EXPECT_FALSE(same) << "bosses " << m + 1 << " and " << n;
        }
        // Stored only after the comparisons, so a look is never held against itself, and the move
        // leaves nothing behind that is still needed.
        looks.push_back(std::move(look));
    }
}

}  // namespace
