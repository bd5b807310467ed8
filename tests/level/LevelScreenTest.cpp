// The combat screen every world shares: where attackers come in, what the HUD
// names, and the row of controls along the bottom.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "LevelFixture.h"
#include "level/LevelData.h"
#include "level/WorldTraits.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/CombatScene.h"
#include "scenes/SceneCatalogue.h"

namespace {

// A big rock's radius: an attacker's centre keeps this far from the controls.
constexpr float kClearance = 0.5f;  // world units

// Opens scenes with the game's own templates and turns UI frames into world units, so that buttons
// can be compared with spawn points and flights.
class LevelScreenTest : public LevelTest {
protected:
    LevelScreenTest() {
        registerTemplates(rt);
        registerScenes(rt);
    }
    void open(int build) {
        rt.loadSceneNow(build);
        frames(1);
    }
    // The world point at the centre of a UI element, and the world height of its top edge.
    kv::Vec2 worldCentreOf(const char* name) {
        kv::Object* o = rt.findByName(name);
        // ASSERT cannot be used in a function that returns a value, so a missing element is
        // reported by name and a default point is returned.
        EXPECT_NE(o, nullptr) << name;
        auto frame = o ? kv::UiLayout::frameOf(*o) : std::nullopt;
        if (!frame) return {};
        kv::Vec2 canvas = frame->toCanvas.apply(frame->center());
        return rt.camera().screenToWorld(kv::UiLayout::canvasToScreen(rt.camera().screenSize).apply(canvas));
    }
    // The world rectangle a UI element covers, as its lower left and upper right corners.
    std::pair<kv::Vec2, kv::Vec2> worldRectOf(const char* name) {
        kv::Object* o = rt.findByName(name);
        auto frame = o ? kv::UiLayout::frameOf(*o) : std::nullopt;
        if (!frame) return {};
        auto toWorld = [&](kv::Vec2 local) {
            kv::Vec2 canvas = frame->toCanvas.apply(local);
            return rt.camera().screenToWorld(kv::UiLayout::canvasToScreen(rt.camera().screenSize).apply(canvas));
        };
        // Screen heights grow downwards and world heights upwards, so a corner's role can change
        // on the way. Sorting each axis keeps first as the lower left corner, which callers rely
        // on.
        kv::Vec2 a = toWorld(frame->min), b = toWorld(frame->max);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    std::string textOf(const char* name) {
        kv::Object* o = rt.findByName(name);
        kv::Text* t = o ? o->get<kv::Text>() : nullptr;
        // A missing object and one without text both give an empty string, so a title check fails
        // on the comparison and does not crash.
        return t ? t->text : "";
    }
};

// Where the straight flight from a spawn point to the planet comes into view.
kv::Vec2 entryPoint(kv::Vec3 spawn, kv::Vec2 halfView) {
    // The point must be inside the view on both axes, so the later of the two crossings counts.
    // From (10, 3) with a half view of (5, 8), x gives t = 1 - 5 / 10 = 0.5 and y is inside
    // already, so the entry is (5, 1.5). A spawn point inside the view is its own entry.
    float t = 0;  // along the flight, 0 at the spawn point, 1 at the planet
    if (std::abs(spawn.x) > halfView.x) t = std::max(t, 1 - halfView.x / std::abs(spawn.x));
    if (std::abs(spawn.y) > halfView.y) t = std::max(t, 1 - halfView.y / std::abs(spawn.y));
    return {spawn.x * (1 - t), spawn.y * (1 - t)};
}

// Whether the flight from `from` to the planet comes within kClearance of a rectangle.
bool flightCrosses(kv::Vec2 from, std::pair<kv::Vec2, kv::Vec2> rect) {
    // Samples 201 points, both ends included. On a flight of 10 units they lie 0.05 apart, far
    // finer than the rectangle, which is at least 1 unit across once widened by kClearance on each
    // side.
    constexpr int kSteps = 200;
    for (int i = 0; i <= kSteps; ++i) {
        kv::Vec2 p = from * (1 - static_cast<float>(i) / kSteps);
        if (p.x > rect.first.x - kClearance && p.x < rect.second.x + kClearance && p.y > rect.first.y - kClearance &&
            p.y < rect.second.y + kClearance)
            return true;
    }
    return false;
}

// Measures the controls once, in an Earth scene, and holds every world's spawn points against
// them.
TEST_F(LevelScreenTest, EveryWorldsAttackersComeInFromTheEdgesAboveTheControls) {
    open(scene::FirstEarthWave);
    const float rowTop = worldRectOf(CombatScene::kControlPanel).second.y;
    const auto pause = worldRectOf(ArsenalPanel::kPauseButton);
    // Pixel (width, 0) is the top right corner, and with the view centred on the origin its world
    // point is half the view's size.
    const kv::Vec2 halfView = rt.camera().screenToWorld({rt.camera().screenSize.x, 0});
    // Guards the measurement: a row top down at the screen's edge would let nearly any entry point
    // pass below.
    ASSERT_GT(rowTop, -halfView.y + 1) << "the row stands on the bottom edge";
    for (int i = 0; i < kWorldCount; ++i) {
        const World w = static_cast<World>(i);
        std::string error;
        auto data = LevelData::load(w, LevelData::pathFor(w, LevelData::directory()),
                                    [this](const std::string& n) { return rt.hasTemplate(n); }, error);
        ASSERT_TRUE(data) << error;
        for (kv::Vec3 p : data->spawnPoints) {
            SCOPED_TRACE(std::string(worldTraits(w).name) + " spawn point " + std::to_string(p.x) + ", " + std::to_string(p.y));
            // Being outside on one axis is enough: a point above the view may have any x.
            EXPECT_TRUE(std::abs(p.x) > halfView.x || std::abs(p.y) > halfView.y) << "appears inside the field";
            const kv::Vec2 entry = entryPoint(p, halfView);
            // The rock's lower edge counts, not its centre. With the row's top at -3, an entry at
            // -2.5 passes and one at -2.6 does not.
            EXPECT_GE(entry.y - kClearance, rowTop) << "comes in behind the control row";
            EXPECT_FALSE(flightCrosses(entry, pause)) << "flies behind the pause button";
        }
    }
}

struct TitleCase {
    int scene;
    // Null for a world with a scene for each level, where nothing is selected and level goes
    // unused.
    int CrossSceneState::*selection;
    int level;
    const char* title;
};

class SharedSceneTitle : public LevelScreenTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SharedSceneTitle, NamesTheSelectedLevel) {
    const TitleCase& c = GetParam();
    // The choice must be in place before open builds the scene that names it.
    if (c.selection) game().crossSceneValues.*c.selection = c.level;
    open(c.scene);
    EXPECT_EQ(textOf(CombatScene::kLevelTitle), c.title);
}

// Level 0 means that none was chosen, and the title is then the world's name alone. The Moon's
// scenes follow one another, so two after the first is level 3.
INSTANTIATE_TEST_SUITE_P(
    Worlds, SharedSceneTitle,
    ::testing::Values(TitleCase{scene::MarsLevels, &CrossSceneState::marsLevelSelected, 3, "MARS  \u00B7  LEVEL 3"},
                      TitleCase{scene::GlieseLevels, &CrossSceneState::gliese581dLevelSelected, 14, "GLIESE 581D  \u00B7  LEVEL 14"},
                      TitleCase{scene::CallistoLevels, &CrossSceneState::callistoLevelSelected, 0, "CALLISTO"},
                      TitleCase{scene::FirstMoonWave + 2, nullptr, 0, "MOON  \u00B7  LEVEL 3"}));

struct RowCase {
    const char* name;
    int cannonUnlocked;
    std::vector<const char*> buttons;  // left to right
};

class ControlRowTest : public LevelScreenTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ControlRowTest, TheRowIsCentredForTheButtonsItHolds) {
    const RowCase& c = GetParam();
    game().record.user = c.cannonUnlocked;  // the level loads the record from the store
    // Saves just the field for user through its own entry, leaving the other stored fields alone.
    for (auto& f : Player::fields())
        if (f.member == &ProgressRecord::user) f.save(rt);
    open(scene::FirstEarthWave);
    std::vector<float> xs;
    for (const char* b : c.buttons) xs.push_back(worldCentreOf(b).x);
    const float gap = xs[1] - xs[0];
    // A positive gap shows that the names are listed from left to right, and the loop then holds
    // the others to the same gap.
    EXPECT_GT(gap, 0);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], gap, 0.01f) << c.buttons[i];
    // With equal gaps, ends that mirror each other centre the whole row: -3, -1, 1, 3 adds up to 0
    // at its ends.
    EXPECT_NEAR(xs.front() + xs.back(), 0, 0.01f) << "centred on the screen";
    EXPECT_NEAR(worldCentreOf(CombatScene::kPlatinumChip).x, xs.back(), 0.5f) << "the balance sits over the repair button";
}

// Without the cannon the other three must close up and centre again, not leave a hole on the left.
INSTANTIATE_TEST_SUITE_P(
    Arsenals, ControlRowTest,
    ::testing::Values(RowCase{"WithTheCannon", 1, {"HexaCannonButton", "HexaBombButton", "RedButton", CombatScene::kRepairButton}},
                      RowCase{"WithoutIt", 0, {"HexaBombButton", "RedButton", CombatScene::kRepairButton}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
