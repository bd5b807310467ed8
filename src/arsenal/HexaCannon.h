#pragma once
// The HexaCannon: a turret that charges, is armed with its button and fires a
// beam towards the next point the player touches. The beam (tagged "Laser")
// appears one second after the touch and lasts 2.5 s; enemies it touches
// destroy themselves, bosses take their own beam damage and read the
// impact point of the ray cast. Only a player with the unlock (user = 1)
// sees it.
#include <cstdint>
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "content/Layers.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"

class HexaCannon : public kv::Component {
public:
    static constexpr std::uint32_t kBossLayerMask = layer::mask(layer::Boss);
    static constexpr double kBeamDelay = 1.0;    // seconds from the touch to the beam
    static constexpr double kBeamSeconds = 2.5;
    static constexpr double kBeamRemoval = 0.1;  // after the beam time
    static constexpr float kMuzzleSeconds = 3.5f;

    // Where the last ray cast hit a boss is the game's (gameState(*this).combat.hexaCannonImpactPoint).

    std::string laserParticles;  // templates
    std::string laserCollider;
    std::string crosshair;
    std::string cannonParticles;
    kv::Ref<kv::Object> barrel;
    kv::Ref<kv::Object> upperPart;
    kv::Ref<kv::Object> canvasSV;
    kv::Ref<kv::Object> squareGlow;
    kv::Ref<kv::Button> hexaCannonButton;
    kv::Ref<kv::Object> hexaCannonGroup;
    std::uint32_t maskBosses = kBossLayerMask;
    float initialCooldown = 30.f;   // seconds
    float cdrCountdown = 0.f;  // seconds; charged at 0 or below
    bool isActivated = false;
    kv::Ref<SoundEffectPlayer> soundEffects;

    void awake() override;
    void start() override;
    void update() override;

    // The arming button: arms a charged cannon, ignored while charging.
    void HexaButton();

    bool charged() const { return cdrCountdown <= 0; }

private:
    void fire(kv::Vec3 aimed);
    void rayCast(kv::Vec2 aimed);
    kv::Routine shot();
};
