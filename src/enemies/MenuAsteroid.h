#pragma once
// The asteroid of the main menu, there to be tapped to pieces for fun. It
// spins on its spot and never moves; each tap costs it 25 health with the
// asteroids' "pum" and spark, and when its health is gone it leaves its
// pixels, plays "da" and tells its spot to make a new one. Unlike the
// asteroids of the levels its kills are not counted, it does not flash the
// screen and there is no pause to ignore taps in.
#include <string>
#include "platform/core/Component.h"

class SoundEffectPlayer;

class MenuAsteroid : public kv::Component {
public:
    static constexpr int kStartingHealth = 75;  // three taps
    static constexpr int kTapDamage = 25;
    static constexpr const char* kTapSound = "pum";
    static constexpr const char* kDeathSound = "da";

    kv::Ref<SoundEffectPlayer> soundEffects;
    std::string pixelRemains;            // the remains, removed after 3 s
    std::string tapSpark;           // feedback at the touch point of every tap
    float rotationSpeed = 0;        // degrees per second about the screen axis
    int menuAsteroidHealth = kStartingHealth;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTapped() override;
};
