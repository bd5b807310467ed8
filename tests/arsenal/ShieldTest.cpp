/*
 * Raises shields and pauses levels mostly through the on-screen buttons, then checks the game
 * record, stored preferences, sounds and scene objects. The timed shield tests note the moment of
 * the press and run to points just before and just after an expected change, so that both an early
 * and a late one fail. The pause tests compare the level during and after a pause, or follow the
 * scene change a panel button brings. Table rows reset the state and the trace first, so that
 * counts start from zero.
 */
#include "ArsenalFixture.h"
#include "arsenal/RedButtonScript.h"
#include "arsenal/ShieldScript.h"
#include "scenes/BackKey.h"
#include "content/SceneId.h"
#include "content/TemplateNames.h"
#include "platform/store/MemoryPreferenceStore.h"

class ShieldTest : public ArsenalTest {
protected:
    // Looked up afresh on each call, so a removed shield reads as null. anim() dereferences the
    // result and is usable only while a shield stands.
    kv::Object* shield() { return rt.findWithTag("Shield"); }
    kv::Button& red() { return button(ArsenalPanel::kShieldButton); }
    bool anim(const char* parameter) { return shield()->get<ShieldScript>()->animator->getBool(parameter); }
    // Runs until `t` seconds after `from`, to the frame.
    void until(double from, double t) {
        while (now() < from + t - 1e-9) frames(1);
    }
};

TEST_F(ShieldTest, AtLevelThreeTheShieldStandsFadesAndFreesTheButtonOnTime) {
    game().record.shieldLvl = 3;
    enterLevel();
    touchUi(ArsenalPanel::kShieldButton);
    const double raised = now() - kFrame;  // the press acts on the release
    ASSERT_NE(shield(), nullptr);
    EXPECT_EQ(played("sa"), 1u);
    // The changes are bracketed by 0.05 s on either side: idle at 0.5 s, depleted at 7 s, removed
    // at 7.5 s.
    until(raised, 0.45);
    EXPECT_FALSE(anim("IsIdle"));
    until(raised, 0.55);
    EXPECT_TRUE(anim("IsIdle"));

    until(raised, 6.95);
    EXPECT_FALSE(anim("IsDepleted"));
    EXPECT_FALSE(red().interactable);
    EXPECT_EQ(played("sd"), 0u);
    until(raised, 7.05);
    EXPECT_TRUE(anim("IsDepleted"));
    EXPECT_TRUE(red().interactable);
    EXPECT_TRUE(kv::Trace::get().hasLog("redbutton es true"));
    EXPECT_EQ(played("sd"), 1u);

    until(raised, 7.45);
    EXPECT_NE(shield(), nullptr);
    until(raised, 7.55);
    EXPECT_EQ(shield(), nullptr);
}

TEST_F(ShieldTest, APressSpendsOneShieldExceptInTheTutorial) {
    struct Case {
        int scene, stock;
        bool raises;
        int stockAfter, usedAfter;
    };
    // Only the first row spends: the stock goes from 1 to 0 and the used count from 0 to 1. The
    // tutorial raises a shield from an empty stock and leaves both counts alone.
    const Case cases[] = {{kLevelScene, 1, true, 0, 1}, {kLevelScene, 0, false, 0, 0}, {scene::Tutorial, 0, true, 0, 0}};
    for (const auto& c : cases) {
        resetState();
        // A new store per row, so that stored() giving -1 shows nothing was written during this
        // row.
        rt.setPrefs(std::make_unique<kv::MemoryPreferenceStore>());
        kv::Trace::get().clear();
        game().record.escudos = c.stock;
        enterLevel(c.scene);
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", stock " + std::to_string(c.stock));
        touchUi(ArsenalPanel::kShieldButton);
        EXPECT_EQ(shield() != nullptr, c.raises);
        EXPECT_EQ(red().interactable, !c.raises);  // no stock: still pressable
        EXPECT_EQ(game().record.escudos, c.stockAfter);
        EXPECT_EQ(game().record.escudosUsados, c.usedAfter);
        EXPECT_EQ(stored("escudos"), c.usedAfter > 0 ? c.stockAfter : -1);
        EXPECT_EQ(stored("escudosUsados"), c.usedAfter > 0 ? c.usedAfter : -1);
    }
}

// A kill between the stock's write and the count's must give no free shield: both land in
// one step. A count already at the top stays there.
TEST_F(ShieldTest, ARaiseIsOneStepAndItsCountStopsAtTheTop) {
    game().record.escudos = 3;
    // The largest 32-bit int; one more would overflow, so the count has to stay put while the
    // stock still drops from 3 to 2.
    game().record.escudosUsados = 2147483647;
    auto store = std::make_unique<CommitCountingStore>();
    // Taken before the move: the runtime owns the store afterwards, and the test reads its counter
    // through this reference.
    CommitCountingStore& counted = *store;
    rt.setPrefs(std::move(store));
    enterLevel();
    // Read after the level is entered, so commits made on entry are not charged to the press.
    const int before = counted.commits;
    touchUi(ArsenalPanel::kShieldButton);
    EXPECT_EQ(counted.commits - before, 1);
    EXPECT_EQ(stored("escudos"), 2);
    EXPECT_EQ(stored("escudosUsados"), 2147483647);
}

TEST_F(ShieldTest, WhatTouchesTheShieldIsDestroyedAndCountedOutsideTheTutorial) {
    struct Case {
        const char* tag;
        int scene, kills;
    };
    const Case cases[] = {{"Enemy", kLevelScene, 1}, {"Diamond", kLevelScene, 1}, {"Enemy", scene::Tutorial, 0},
                          {"Lasercito", kLevelScene, 0}};
    for (const auto& c : cases) {
        resetState();
        kv::Trace::get().clear();
        enterLevel(c.scene);
        SCOPED_TRACE(std::string(c.tag) + " in scene " + std::to_string(c.scene));
        touchUi(ArsenalPanel::kShieldButton);
        // The centre lies 0.1 beyond the shield's radius and the object's 0.3 reaches back over
        // that edge, so the two overlap without having to move. A Ref is kept because the object
        // is expected to vanish.
        auto hit = place(c.tag, {0, ArsenalTemplates::kShieldRadius + 0.1f}, 0.3f).ref();
        frames(2);
        EXPECT_FALSE(hit);
        EXPECT_NE(shield(), nullptr);
        EXPECT_EQ(played("sh"), 1u);
        EXPECT_EQ(game().record.asteroidesDestruidos, c.kills);
        EXPECT_EQ(game().crossSceneValues.score, c.kills);
    }
}

TEST_F(ShieldTest, AnEmpBreaksALiveShieldSilentlyAndLocksTheButtonForFiveSeconds) {
    game().record.shieldLvl = 10;  // 13.5 s: the lock must come from the EMP, not the shield's time
    enterLevel();
    touchUi(ArsenalPanel::kShieldButton);
    const double raised = now() - kFrame;
    until(raised, 2);
    auto charge = place("EMP", {0, 1.5f}, 0.3f).ref();
    frames(2);
    const double hit = now() - kFrame;
    EXPECT_FALSE(charge);
    EXPECT_EQ(shield(), nullptr);
    EXPECT_FALSE(game().crossSceneValues.escudosHabilitados);
    EXPECT_TRUE(game().crossSceneValues.seRecibioEMPenEscudoVivo);
    EXPECT_EQ(played("sh"), 0u);
    EXPECT_FALSE(red().interactable);

    // The lock runs from the hit, about 2 s after the raise, so the button frees near 7 s, long
    // before the level 10 shield's 13.5 s are up.
    until(hit, 4.95);
    EXPECT_FALSE(red().interactable);
    until(hit, 5.05);
    EXPECT_TRUE(red().interactable);
    EXPECT_TRUE(game().crossSceneValues.escudosHabilitados);

    until(raised, 14.1);  // when the shield's time would have run out
    EXPECT_EQ(played("sd"), 0u);
    EXPECT_FALSE(game().crossSceneValues.seRecibioEMPenEscudoVivo);
}

class PauseTest : public ArsenalTest {};

TEST_F(PauseTest, PauseFreezesTheLevelAndIgnoresTaps) {
    game().record.user = 1;
    enterLevel(kLevelScene, [](kv::Runtime& r) { r.spawn(templates::FixtureAttacker, {0, 5, 0}); });
    parts.cannon->cdrCountdown = 0;
    frames(1);
    ASSERT_TRUE(button(ArsenalPanel::kCannonButton).press());
    touchUi(ArsenalPanel::kPauseButton);
    const float charge = parts.cannon->cdrCountdown;
    EXPECT_TRUE(game().crossSceneValues.juegoPausado);
    EXPECT_DOUBLE_EQ(rt.timeScale(), RedButtonScript::kPausedTimeScale);
    ASSERT_TRUE(parts.pausePanel->activeSelf());
    kv::Object* attacker = rt.findWithTag("Enemy");
    ASSERT_NE(attacker, nullptr);
    const kv::Vec3 where = attacker->position();

    touch(where.xy());  // on the attacker, under the pause panel
    seconds(10);
    EXPECT_NE(rt.findWithTag("Enemy"), nullptr);
    EXPECT_NEAR(attacker->position().y, where.y, 1e-3);
    EXPECT_TRUE(parts.cannon->isActivated);  // not fired
    EXPECT_EQ(played("SL"), 0u);
    EXPECT_NEAR(parts.cannon->cdrCountdown, charge, 1e-3);

    touchUi(ArsenalPanel::kResumeButton);
    EXPECT_FALSE(game().crossSceneValues.juegoPausado);
    EXPECT_DOUBLE_EQ(rt.timeScale(), 1.0);
    EXPECT_FALSE(parts.pausePanel->activeSelf());
    // The arming made before the pause is still good for one shot. A count of exactly one also
    // shows that the tap under the panel was dropped, not saved up.
    touch({0, 3});
    EXPECT_EQ(played("SL"), 1u);
}

// Esc in the page, and a page hidden while a level plays: the level pauses; Esc again resumes.
TEST_F(PauseTest, TheBackKeyPausesAndResumesAndAHiddenPagePausesOnlyOnce) {
    enterLevel();
    frames(1);
    EXPECT_TRUE(BackKey::press(rt));
    frames(1);
    EXPECT_TRUE(game().crossSceneValues.juegoPausado);
    EXPECT_TRUE(parts.pausePanel->activeSelf());
    EXPECT_TRUE(BackKey::press(rt));
    frames(1);
    EXPECT_FALSE(game().crossSceneValues.juegoPausado);
    EXPECT_DOUBLE_EQ(rt.timeScale(), 1.0);

    // pause() does not toggle as press() does: a second call returns false and changes nothing.
    EXPECT_TRUE(BackKey::pause(rt));
    frames(1);
    EXPECT_TRUE(game().crossSceneValues.juegoPausado);
    EXPECT_FALSE(BackKey::pause(rt)) << "a paused level stays paused";
    frames(1);
    EXPECT_TRUE(game().crossSceneValues.juegoPausado);
}

TEST_F(PauseTest, RetryUnpausesAndStartsTheSameLevelAfresh) {
    enterLevel();
    // A marker that a reload clears away, which tells a fresh level from the old one resumed.
    rt.create("Attacker").tag = "Enemy";
    touchUi(ArsenalPanel::kPauseButton);
    touchUi(ArsenalPanel::kRetryButton);
    frames(1);
    EXPECT_EQ(rt.activeScene(), kLevelScene);
    EXPECT_EQ(rt.findWithTag("Enemy"), nullptr) << "a new level, not the paused one";
    EXPECT_FALSE(game().crossSceneValues.juegoPausado);
    EXPECT_DOUBLE_EQ(rt.timeScale(), 1.0);
    // A closed panel is not found by name, so null means closed; finding the pause button next
    // shows the new level's controls are in place.
    EXPECT_EQ(rt.findByName(ArsenalPanel::kPausePanel), nullptr) << "the new level's pause panel is closed";
    EXPECT_NE(rt.findByName(ArsenalPanel::kPauseButton), nullptr);
}

TEST_F(PauseTest, TheMenuButtonUnpausesAndGoesToTheWorldMap) {
    enterLevel();
    touchUi(ArsenalPanel::kPauseButton);
    touchUi(ArsenalPanel::kMenuButton);
    frames(1);
    EXPECT_EQ(rt.activeScene(), scene::WorldMap);
    EXPECT_FALSE(game().crossSceneValues.juegoPausado);
    EXPECT_DOUBLE_EQ(rt.timeScale(), 1.0);
    // One for the pause button and one for the menu button; the trace carries on across the scene
    // change.
    EXPECT_EQ(played("buttonFX"), 2u);
}
