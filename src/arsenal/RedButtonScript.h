#pragma once
// The red button raises a shield around the planet from the stock `escudos`
// and stays locked while it stands, or for 5 s after an EMP charge broke it.
// The same control panel component carries the pause, resume, retry and
// back-to-the-map buttons.
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class RedButtonScript : public kv::Component {
public:
    static constexpr double kPausedTimeScale = 0.00001;  // near-frozen, not stopped
    static constexpr float kUnlockAfterIdle = 0.5f;   // the button unlocks as the shield starts fading
    static constexpr float kRemoveAfterIdle = 1.f;

    kv::Ref<SoundEffectPlayer> soundEffects;
    kv::Ref<kv::Object> shield;  // where each shield is raised
    std::string shieldTemplate;  // what is raised there
    kv::Ref<kv::Text> shieldsText;
    float idleDuration = 3.5f;  // seconds a shield stands
    kv::Ref<kv::Button> redButton;
    bool shieldUsed = false;
    kv::RoutineId shieldSoundRoutine;

    void awake() override;
    void start() override;
    void update() override;

    void SpawnShield();
    void CallPause();
    void UnCallPause();
    void CallMenu();
    // Plays the level again from its start, as a new level.
    void CallRetry();
    void GoToWorldMap();

private:
    void raiseShield();
    kv::Routine endOfShieldSound();
    void setButtonInteractable(bool on);
};
