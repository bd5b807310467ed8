#pragma once
// Earth level 1, the tutorial: a fixed script of instruction texts (some with
// an arrow at a control, the satellite's picture or a pointing finger) and
// scripted groups of asteroids from five spawn points, 143 in all. After most
// groups it waits for the field to clear before the next text: it looks three
// times, 6 s apart, shows the text at the first look that finds no attacker,
// and skips the text when none does. The last text comes with an OK button
// that pays the tutorial (2000 PL and `level` 1 the first time, 100 PL after)
// and shows the level-won screen a second later.
#include <array>
#include <string>
#include "platform/core/Component.h"

class SoundEffectPlayer;

class TutorialScript : public kv::Component {
public:
    static constexpr double kFirstWait = 2;     // seconds before the first text
    static constexpr double kCheckWait = 6;     // between two looks at the field
    static constexpr double kShortPause = 6;    // the 6 s pauses of the groups
    static constexpr double kLongPause = 12;    // after a group's last volley
    static constexpr double kResultDelay = 1;   // from the reward to the level-won screen
    static constexpr const char* kTextSound = "notif";
    static constexpr int kTexts = 10;

    std::array<kv::Ref<kv::Object>, 5> sP;  // spawn points 1-5, at [0]-[4]
    std::string enemyGreen, enemyYellow, enemyOrange, enemyRed;
    kv::Ref<kv::Object> satelliteHintArrow, shieldArrow, hexaBombArrow, repairArrow, cannonArrow;
    kv::Ref<kv::Object> satelliteHintPicture;
    kv::Ref<kv::Object> tutorialFinger;
    std::array<kv::Ref<kv::Object>, kTexts> tutorialTexts;  // texto1-texto10, at [0]-[9]
    kv::Ref<kv::Object> finalText;
    kv::Ref<kv::Object> tutorialOkButton;
    float textSeconds = 6;       // seconds a text stays up
    float spawnInterval = 1;  // between two spawns of a group
    bool textShown = false;
    kv::Ref<SoundEffectPlayer> soundEffects;
    bool rewardGiven = false;

    void awake() override;
    void start() override;

    void ButtonOKTutorial();
    void CompleteTutorial();
    void LoadLevelWonScreen();

    kv::Routine TutorialSteps();

private:
    enum class Kind { Green, Yellow, Orange, Red };

    kv::Routine fieldCheck(kv::Ref<kv::Object> text, kv::Ref<kv::Object> companion, bool final = false);
    bool fieldClear() const;
    void spawn(Kind k, int point);
    // One asteroid at each of the five points.
    void volley(Kind k);
    void show(const kv::Ref<kv::Object>& o);
    kv::Ref<kv::Object>& text(int n) { return tutorialTexts[static_cast<std::size_t>(n - 1)]; }

    kv::RoutineId script_;
};
