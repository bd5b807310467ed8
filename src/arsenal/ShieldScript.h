#pragma once
// A raised shield: appears in 0.5 s, stands, starts fading 0.5 s after its
// time and is removed 0.5 s later. It destroys the enemies and diamonds that
// touch it (counting the kill), absorbs small lasers, and an EMP charge breaks
// it at once and locks the red button for 5 s.
#include <string>
#include "audio/CameraShake.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/FlashImageScript.h"
#include "content/Palette.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Animator.h"

class ShieldScript : public kv::Component {
public:
    static constexpr double kAppearSeconds = 0.5;
    static constexpr double kDepleteAfterIdle = 0.5;
    static constexpr float kEmpLockSeconds = 5.f;
    static constexpr float kBurstSeconds = 1.5f;
    static constexpr float kEmpBurstSeconds = 3.5f;
    static constexpr float kEmpSoundSeconds = 1.5f;
    static constexpr float kShakeAmount = 0.1f;
    static constexpr float kShakeSeconds = 0.1f;

    kv::Ref<SoundEffectPlayer> soundEffects;
    kv::Ref<FlashImageScript> flashOverlay;
    kv::Color _newColor = Palette::white;
    std::string pumParticles;  // templates
    std::string empSound;
    std::string empParticles;
    kv::Ref<kv::Animator> animator;
    float idleDuration = 3.5f;
    kv::Ref<CameraShake> cShake;

    void awake() override;
    void start() override;
    void onTrigger(kv::Object& other) override;

private:
    void strikeFeedback();
    void setAnim(const char* parameter, bool value);
    void breakByEmp(kv::Object& charge);
};
