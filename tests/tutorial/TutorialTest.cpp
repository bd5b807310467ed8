/*
 * Plays the tutorial scene frame by frame and checks when its hints come and go, when rocks spawn,
 * what the OK button pays and where the pointers stand. The scene has to be entered first, because
 * the script is looked up among the live components and dereferenced unchecked. From there play()
 * steps the clock, clears the field or holds it busy, and has watch() note each hint's times in a
 * map that the checks read afterwards. Spawn times come from the trace instead, so clearing it
 * also loses them.
 */
#include <map>
#include <ostream>
#include "bosses/BossFixture.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"
#include "level/DefendedPlanet.h"
#include "level/TutorialScript.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/ArsenalTemplates.h"
#include "scenes/CombatScene.h"
#include "scenes/CombatTemplates.h"
#include "scenes/TutorialScene.h"

namespace {

class TutorialTest : public BossTest {
protected:
    // The name tells the test's own attacker from the rocks, which share its tag: play() spares it
    // and asteroidSpawns() leaves it out.
    static constexpr const char* kBlocker = "Blocker";

    TutorialTest() {
        CombatTemplates::registerAll(rt);
        ArsenalTemplates::registerAll(rt);
        TutorialScene::registerScene(rt);
        game().record.misiles = 4;  // no salvos: the test decides what stays on the field
    }

    void enterTutorial() {
        rt.loadSceneNow(scene::Tutorial);
        frames(1);
    }
    TutorialScript& script() { return *rt.findComponent<TutorialScript>(); }

    // Runs to `until` seconds, removing every asteroid as soon as it exists;
    // an attacker of the test's own stands on the field while `blocked` says so.
    void play(double until, const std::function<bool(double)>& blocked = {}) {
        // Half a frame of slack, so that rounding in the summed clock cannot add one more frame at
        // the end.
        while (now() < until - kFrame / 2) {
            // The choice is made on the time before the frame runs, so the blocker already stands
            // or is already gone when that frame looks at the field.
            bool block = blocked && blocked(now());
            kv::Object* blocker = rt.findByName(kBlocker);
            if (block && !blocker) rt.create(kBlocker).tag = "Enemy";
            if (!block && blocker) blocker->destroy();
            // A rock spawned during a frame is removed at the start of the next pass, so it does
            // not pile up, yet its spawn stays on the trace.
            for (kv::Object* o : rt.findAllWithTag("Enemy"))
                if (o->name != kBlocker) o->destroy();
            frames(1);
            watch();
        }
    }
    // When each watched object was shown and hidden, to the frame.
    void watch() {
        for (const auto& [name, ref] : watched()) {
            kv::Object* o = ref.get();
            // A hint that was destroyed counts as hidden, just like one switched off. Only the
            // object's own switch is read, not its parents'.
            bool on = o && o->activeSelf();
            // Inserts the pair of -1 only on the first visit, with -1 meaning "not yet". Later
            // visits get the stored span back, so the first showing and the first hiding are kept
            // and a second showing changes nothing.
            auto& span = seen.try_emplace(name, -1.0, -1.0).first->second;
            if (on && span.first < 0) span.first = now();
            if (!on && span.first >= 0 && span.second < 0) span.second = now();
        }
    }
    std::map<std::string, kv::Ref<kv::Object>> watched() {
        TutorialScript& s = script();
        std::map<std::string, kv::Ref<kv::Object>> w;
        // The names count from 1 and the array from 0: "texto5" is tutorialTexts[4].
        for (int i = 0; i < TutorialScript::kTexts; ++i) w["texto" + std::to_string(i + 1)] = s.tutorialTexts[i];
        w["textoFinal"] = s.finalText;
        w["botonOK"] = s.tutorialOkButton;
        w["flechaEscudo"] = s.shieldArrow;
        w["flechaSatelite"] = s.satelliteHintArrow;
        w["dedo"] = s.tutorialFinger;
        return w;
    }
    // Negative when the object never showed, which is why the tests check for "never" with a value
    // below 0.
    double shownAt(const std::string& name) { return seen.count(name) ? seen[name].first : -1; }
    double hiddenAt(const std::string& name) { return seen.count(name) ? seen[name].second : -1; }
    std::vector<double> asteroidSpawns() const {
        std::vector<double> at;
        for (auto& e : kv::Trace::get().ofKind("spawn"))
            if (e.str("tag") == "Enemy" && e.str("name") != kBlocker) at.push_back(e.t);
        return at;
    }

    // Time first shown, then time first hidden, by the names watched() gives.
    std::map<std::string, std::pair<double, double>> seen;
};

// In seconds: three frames at 60 fps.
constexpr double kTolerance = 0.05;

TEST_F(TutorialTest, WithTheFieldAlwaysClearTheFinalTextComesAt249Seconds) {
    game().record.level = 0;
    enterTutorial();
    play(250);
    std::vector<double> spawns = asteroidSpawns();
    // The sum of the four kinds counted below: 18 + 33 + 40 + 52.
    ASSERT_EQ(spawns.size(), 143u);
    EXPECT_NEAR(spawns.front(), 26, kTolerance);
    std::map<std::string, int> kinds;
    for (auto& e : kv::Trace::get().ofKind("spawn"))
        if (e.str("tag") == "Enemy") ++kinds[e.str("name")];
    EXPECT_EQ(kinds[templates::GreenAsteroid], 18);
    EXPECT_EQ(kinds[templates::YellowAsteroid], 33);
    EXPECT_EQ(kinds[templates::OrangeAsteroid], 40);
    EXPECT_EQ(kinds[templates::RedAsteroid], 52);

    EXPECT_NEAR(shownAt("texto1"), 2, kTolerance);
    EXPECT_NEAR(shownAt("flechaSatelite"), 14, kTolerance);
    EXPECT_NEAR(shownAt("dedo"), 20, kTolerance);
    // A field-check text shown at the first look stays up 12 s.
    EXPECT_NEAR(shownAt("texto5"), 40, kTolerance);
    EXPECT_NEAR(hiddenAt("texto5"), 52, kTolerance);
    EXPECT_NEAR(shownAt("flechaEscudo"), 82, kTolerance);
    EXPECT_NEAR(shownAt("textoFinal"), 249, kTolerance);
    EXPECT_NEAR(shownAt("botonOK"), 249, kTolerance);
    EXPECT_LT(hiddenAt("textoFinal"), 0) << "the last text and its button stay up";
    EXPECT_EQ(played("notif"), 11u) << "every text but the tapping lesson's, which comes with the finger's";

    // The first clear, pressed as a player does.
    int platinoBefore = game().record.platino;
    // Any value but 0 would do: it lets the check below see that the win resets the score.
    game().crossSceneValues.score = 7;
    // Drops the events of the 250 seconds played so far. The spawn times and kinds were read out
    // above, before this.
    kv::Trace::get().clear();
    pressUi(TutorialScene::kOkButton);
    double pressedAt = now();
    seconds(1.5);
    EXPECT_EQ(game().record.level, 1);
    EXPECT_EQ(game().record.platino - platinoBefore, 2000);
    EXPECT_EQ(game().record.tutorialCompletadoA, 1);
    EXPECT_EQ(game().crossSceneValues.PLGanado, 2000);
    EXPECT_EQ(game().crossSceneValues.HXGanado, 0);
    EXPECT_EQ(game().crossSceneValues.score, 0);
    EXPECT_EQ(storeWrites(), (std::vector<std::string>{"level", "platino", "tutorialCompletadoA"}));
    EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - pressedAt, 1, 0.05);
}

// The field turns clear at 41, just after the look at 40, so the fifth text waits for the look at
// 46. It still leaves at 52, after 6 seconds instead of 12.
TEST_F(TutorialTest, ALateClearShowsTheTextAtTheSecondLookAndANeverClearFieldSkipsIt) {
    enterTutorial();
    // Still busy at the first look for the fifth text; never clear for the sixth.
    play(120, [](double t) { return t < 41 || (t > 80 && t < 100); });
    EXPECT_NEAR(shownAt("texto5"), 46, kTolerance);
    EXPECT_NEAR(hiddenAt("texto5"), 52, kTolerance);
    EXPECT_LT(shownAt("texto6"), 0);
    EXPECT_LT(shownAt("flechaEscudo"), 0);
    // The skipped check took 18 s instead of 12: the third group starts at 100.
    std::vector<double> spawns = asteroidSpawns();
    // Guards the index below. Entry 21 follows 21 earlier rocks: 9 before the second group and the
    // 12 in it.
    ASSERT_GE(spawns.size(), 26u);
    EXPECT_NEAR(spawns[21], 100, kTolerance) << "the first volley after the second group's 12 rocks";
}

struct CompletionCase {
    const char* name;
    int levelBefore;
    int achievementBefore;
    bool planetLost;
    int levelAfter;
    int platinum;
    int achievementAfter;
};
// googletest finds this overload by the argument's type and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class TutorialCompletionTest : public TutorialTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(TutorialCompletionTest, OkPaysOnceAndNeverAfterThePlanetFell) {
    const CompletionCase& c = GetParam();
    game().record.level = c.levelBefore;
    game().record.tutorialCompletadoA = c.achievementBefore;
    enterTutorial();
    int platinoBefore = game().record.platino;
    if (c.planetLost) {
        rt.findComponent<DefendedPlanet>()->health = 0;
        // One frame for the game to notice the lost planet before OK is pressed. It shifts the
        // measured 5 seconds by about 0.017, well inside the tolerance.
        frames(1);
    }
    double pressedAt = now();
    script().ButtonOKTutorial();
    script().ButtonOKTutorial();  // a second press before the result screen
    // Long enough for the slower of the two outcomes, the failure screen after 5 seconds.
    seconds(6);
    EXPECT_EQ(game().record.level, c.levelAfter);
    EXPECT_EQ(game().record.platino - platinoBefore, c.platinum);
    EXPECT_EQ(game().record.tutorialCompletadoA, c.achievementAfter);
    if (c.planetLost) {
        EXPECT_LT(sceneLoadAt(scene::LevelWon), 0);
        EXPECT_NEAR(sceneLoadAt(scene::LevelFailed) - pressedAt, 5, 0.05);
    } else {
        EXPECT_NEAR(sceneLoadAt(scene::LevelWon) - pressedAt, 1, 0.05);
    }
}

// A replay keeps its level of 5 and its achievement value of 2, and earns 100 where the first
// clear earns 2000.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialCompletionTest,
                         ::testing::Values(CompletionCase{"first clear", 0, 0, false, 1, 2000, 1},
                                           CompletionCase{"replay", 5, 2, false, 5, 100, 2},
                                           CompletionCase{"planet lost", 0, 0, true, 0, 0, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "first
                             // clear" becomes "first_clear".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(TutorialTest, KillsAreNotCountedAndTheHexaCannonIsThereForEveryone) {
    game().record.user = 0;
    enterTutorial();
    kv::Object* cannon = rt.findByName(ArsenalPanel::kCannonButton);
    ASSERT_NE(cannon, nullptr);
    EXPECT_TRUE(cannon->activeInHierarchy());
    // Repairs are free in the tutorial, and the button's price says so.
    kv::Object* price = rt.findByName(CombatScene::kRepairButton)->findChild("Precio");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->get<kv::Text>()->text, "FREE");
    // The first rock comes at 26 seconds. play() is not used here, since it would remove the rock
    // before the tap.
    seconds(26.2);
    kv::Object* first = rt.findWithTag("Enemy");
    ASSERT_NE(first, nullptr);
    // The tap may destroy the object and leave the plain pointer dangling; the reference turns
    // false instead.
    kv::Ref<kv::Object> rock = first->ref();
    int before = game().record.asteroidesDestruidos;
    rt.tapObject(*first);
    frames(2);
    EXPECT_FALSE(rock) << "a green rock breaks with one tap";
    EXPECT_EQ(game().record.asteroidesDestruidos, before);
    EXPECT_EQ(game().crossSceneValues.score, 0);
}

}  // namespace

namespace {

// The pointers to the controls leave the platinum counter in sight, their motion included.
TEST_F(TutorialTest, NoPointerStandsOnThePlatinumCounter) {
    enterTutorial();
    kv::Object* chip = rt.findByName(CombatScene::kPlatinumChip);
    ASSERT_NE(chip, nullptr);
    // The object's box in canvas units as its low and high corner. A turned or flipped object can
    // swap its corners, hence the min and max. The growth goes both up and down, so the box covers
    // at least the whole motion.
    auto box = [](const kv::Object& o, float grow) {
        kv::UiFrame f = *kv::UiLayout::frameOf(o);
        kv::Vec2 a = f.toCanvas.apply(f.min), b = f.toCanvas.apply(f.max);
        return std::pair{kv::Vec2{std::min(a.x, b.x), std::min(a.y, b.y) - grow},
                         kv::Vec2{std::max(a.x, b.x), std::max(a.y, b.y) + grow}};
    };
    const auto counter = box(*chip, 0);
    TutorialScript& s = script();
    for (const kv::Ref<kv::Object>& pointer : {s.shieldArrow, s.hexaBombArrow, s.repairArrow, s.cannonArrow}) {
        ASSERT_TRUE(pointer);
        // An arrow bobs 26 up; the repair's frame breathes by 8 %.
        const auto p = box(*pointer.get(), pointer.get()->name == "Flecha" ? 26.f : 10.f);
        // Boxes overlap only if they do so on both axes. The comparisons are strict, so a pointer
        // whose edge just touches the counter passes.
        const bool overlaps = p.first.x < counter.second.x && counter.first.x < p.second.x &&
                              p.first.y < counter.second.y && counter.first.y < p.second.y;
        // Several pointers can share the name "Flecha", so the parent's name tells which one
        // failed.
        EXPECT_FALSE(overlaps) << pointer.get()->name << " under " << pointer.get()->parent()->name;
    }
}

}  // namespace
