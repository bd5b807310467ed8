/*
 * Runs the tutorial as one coroutine: timed texts and hints, then six groups of asteroids, each
 * followed by fieldCheck(), which looks for an empty field before it shows the next text. start()
 * launches the routine and keeps its handle in script_. The reward comes from the button and not
 * from the end of the routine: ButtonOKTutorial() stops the script, CompleteTutorial() pays, and a
 * delayed call loads the result screen. The checks share textShown, so each must leave it false
 * for the next.
 */
#include "level/TutorialScript.h"
#include "audio/SoundEffectPlayer.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "level/LevelReward.h"
#include "platform/core/Runtime.h"
#include "state/CombatFlags.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {
// The mixed volleys of the last group: one green, one yellow, one orange and
// two red asteroids each, at these points.
struct MixedVolley {
    int verde, amarillo, naranja, rojo1, rojo2;
};
// Each row uses every point from 1 to 5 once, so no two asteroids of a volley start at the same
// place. The first row puts green at 3, yellow at 1, orange at 2 and the reds at 4 and 5.
constexpr MixedVolley kLastGroup[] = {
    {3, 1, 2, 4, 5}, {2, 5, 3, 4, 1}, {4, 3, 2, 1, 5}, {3, 2, 4, 1, 5}, {2, 5, 3, 4, 1},
    {4, 1, 3, 2, 5}, {3, 2, 4, 1, 5}, {2, 1, 3, 4, 5}, {4, 3, 2, 1, 5},
};
}  // namespace

// payTutorial() compares this value with the key of the tutorial's row; with another scene in it,
// a first win would get only the replay reward.
void TutorialScript::awake() { gameState(*this).crossSceneValues.escenaActiva = runtime().activeScene(); }

void TutorialScript::start() {
    soundEffects = SoundEffectPlayer::Take(runtime());
    textShown = false;
    rewardGiven = false;
    script_ = startRoutine(TutorialSteps());
}

void TutorialScript::show(const kv::Ref<kv::Object>& o) {
    kv::setActive(o, true);
    SoundEffectPlayer::play(soundEffects, kTextSound);
}

bool TutorialScript::fieldClear() const { return runtime().findWithTag(tag::Enemy) == nullptr; }

// Points count from 1 and are shifted to index sP, so 0 must not be passed. A point that is not
// set or an empty template name spawns nothing, and the script carries on.
void TutorialScript::spawn(Kind k, int point) {
    const std::string* name = &enemyGreen;
    if (k == Kind::Yellow) name = &enemyYellow;
    else if (k == Kind::Orange) name = &enemyOrange;
    else if (k == Kind::Red) name = &enemyRed;
    kv::Object* at = sP[static_cast<std::size_t>(point - 1)].get();
    if (!at || name->empty()) return;
    runtime().spawn(*name, at->position(), at->rotation());
}

void TutorialScript::volley(Kind k) {
    for (int point = 1; point <= 5; ++point) spawn(k, point);
}

// Tests the field up to three times, with kCheckWait between tests. If it is clear at once, the
// text shows and the second step's else branch still waits once; if it clears during the first
// wait, the second test shows the text with no further wait. The references are taken by value, so
// the coroutine holds its own copies across the waits.
kv::Routine TutorialScript::fieldCheck(kv::Ref<kv::Object> text, kv::Ref<kv::Object> companion, bool final) {
    auto showBoth = [&] {
        show(text);
        kv::setActive(companion, true);
    };
    if (fieldClear() && !textShown) {
        showBoth();
        textShown = true;
    } else {
        co_await kv::wait(kCheckWait);
    }
    if (fieldClear() && !textShown) {
        showBoth();
        textShown = true;
    } else {
        co_await kv::wait(kCheckWait);
    }
    if (fieldClear() && !textShown) showBoth();
    // Reset before the final return too, so that no path leaves the flag set.
    textShown = false;
    if (final) co_return;  // the last text and its button stay up
    co_await kv::wait(textSeconds);
    kv::setActive(text, false);
    kv::setActive(companion, false);
}

kv::Routine TutorialScript::TutorialSteps() {
    const double I = spawnInterval, T = textSeconds;
    co_await kv::wait(kFirstWait);
    // Welcome, what is at stake, the satellite, tapping.
    show(text(1));
    co_await kv::wait(T);
    kv::setActive(text(1), false);
    show(text(2));
    co_await kv::wait(T);
    kv::setActive(text(2), false);
    show(text(3));
    kv::setActive(satelliteHintArrow, true);
    kv::setActive(satelliteHintPicture, true);
    co_await kv::wait(T);
    for (auto* o : {&text(3), &satelliteHintArrow, &satelliteHintPicture}) kv::setActive(*o, false);
    kv::setActive(text(4), true);
    show(tutorialFinger);
    co_await kv::wait(T);
    kv::setActive(text(4), false);
    kv::setActive(tutorialFinger, false);

    // Group 1: nine green asteroids.
    const int greens[] = {3, 2, 4, 3, 2, 4, 3, 2, 4};
    for (int i = 0; i < 9; ++i) {
        spawn(Kind::Green, greens[i]);
        // The last spawn is followed by kShortPause instead of the interval, before the field is
        // checked.
        co_await kv::wait(i < 8 ? I : kShortPause);
    }
    co_await fieldCheck(text(5), {});

    // Group 2: four trios of yellow, orange and red.
    for (double pause : {4.0, 4.0, 2.0, kLongPause}) {
        spawn(Kind::Yellow, 3);
        co_await kv::wait(I);
        spawn(Kind::Orange, 2);
        co_await kv::wait(I);
        spawn(Kind::Red, 4);
        co_await kv::wait(pause);
    }
    co_await fieldCheck(text(6), shieldArrow);

    // Group 3: volleys of five, a shield's work.
    volley(Kind::Red);
    co_await kv::wait(I);
    volley(Kind::Yellow);
    co_await kv::wait(kShortPause);
    volley(Kind::Red);
    co_await kv::wait(I);
    volley(Kind::Yellow);
    co_await kv::wait(kLongPause);
    co_await fieldCheck(text(7), repairArrow);

    // The HexaCannon, then group 4 to try it on: four runs of three oranges.
    show(text(8));
    kv::setActive(cannonArrow, true);
    co_await kv::wait(T);
    kv::setActive(text(8), false);
    kv::setActive(cannonArrow, false);
    const int runs[] = {3, 2, 4, 3};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 3; ++k) {
            spawn(Kind::Orange, runs[r]);
            // No interval after the third orange of a run: the pause between runs takes its place.
            if (k < 2) co_await kv::wait(I);
        }
        co_await kv::wait(r < 3 ? kShortPause : kLongPause);
    }
    co_await fieldCheck(text(9), hexaBombArrow);

    // Group 5: nine volleys of five, for the HexaBombs.
    struct Volley {
        Kind kind;
        double pause;
    };
    const Volley group5[] = {{Kind::Red, I},        {Kind::Yellow, kShortPause}, {Kind::Red, I},
                             {Kind::Orange, kShortPause}, {Kind::Red, I},        {Kind::Yellow, kShortPause},
                             {Kind::Red, I},        {Kind::Orange, I},           {Kind::Orange, kLongPause}};
    for (const Volley& v : group5) {
        volley(v.kind);
        co_await kv::wait(v.pause);
    }
    co_await fieldCheck(text(10), {});

    // Group 6: nine mixed volleys, everything at once.
    for (std::size_t i = 0; i < std::size(kLastGroup); ++i) {
        const MixedVolley& v = kLastGroup[i];
        spawn(Kind::Green, v.verde);
        spawn(Kind::Yellow, v.amarillo);
        spawn(Kind::Orange, v.naranja);
        spawn(Kind::Red, v.rojo1);
        spawn(Kind::Red, v.rojo2);
        co_await kv::wait(i + 1 < std::size(kLastGroup) ? I : kLongPause);
    }
    co_await fieldCheck(finalText, tutorialOkButton, true);
}

void TutorialScript::ButtonOKTutorial() {
    gameState(*this).crossSceneValues.score = 0;
    // Stopping the script keeps it from spawning or showing more while the result screen is
    // awaited. The handle is then cleared, so a second press does not stop it again.
    if (script_) stopRoutine(script_);
    script_ = {};
    CompleteTutorial();
}

void TutorialScript::CompleteTutorial() {
    // A destroyed Earth gets neither reward nor result screen, and a second press does nothing.
    if (gameState(*this).combat.isEarthDestroyed || rewardGiven) return;
    LevelReward::payTutorial(runtime());
    // Set whatever payTutorial() returns: a payment that could not be stored is not tried again
    // here, and the result screen still follows.
    rewardGiven = true;
    // The payment comes before the delay, so the amounts the result screen shows are already
    // written when it loads.
    invoke("CallE06", kResultDelay, [this] { LoadLevelWonScreen(); });
}

void TutorialScript::LoadLevelWonScreen() { runtime().loadScene(scene::LevelWon); }
