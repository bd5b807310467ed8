#pragma once
// The defended planet at the centre of every combat scene, tagged "Tierra":
// its health, what touching it costs, the health bar, the paid repair and the
// end of the level when the health runs out (the destruction, the in-level
// controls hidden, the level-failed screen 5 s later, 7 s in boss scenes).
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SoundEffectPlayer;
namespace kv {
class Animator;
class Image;
}  // namespace kv

class DefendedPlanet : public kv::Component {
public:
    static constexpr double kFailedDelay = 5;      // seconds from the destruction to the failed screen
    static constexpr double kBossFailedDelay = 7;  // the same in boss scenes
    static constexpr double kDamagedSeconds = 0.6;
    static constexpr double kImpactSeconds = 1.5;  // the impact burst
    static constexpr double kSparkleSeconds = 5;   // the repair sparkle
    static constexpr int kRepairCost = 1000;       // platinum
    static constexpr int kDefaultHealth = 100;
    static constexpr int kSmallLaserDamage = 2;
    static constexpr int kBurnDamage = 10;         // per tick of the boss-laser burn
    static constexpr float kBurnSeconds = 3.5f;
    static constexpr float kBurnTick = 0.5f;       // seconds, and the burn time each tick uses up

    // That the level is lost is the game's (gameState(*this).combat.isEarthDestroyed): no reward
    // is paid while it is set. Cleared when a planet starts.

    int health = kDefaultHealth;
    // The one colour rule of the planet's two health displays, by the share of
    // its full health: 70-100 % green, 40-69 % yellow, below 40 % red.
    static kv::Color healthColour(int health, int maxHealth);
    int maxHealth = kDefaultHealth;
    int attackerDamage = 10;
    int diamondDamage = 20;
    int earthDamage = 100;  // carried with the planet; nothing reads it
    // Shared by every running burn: a new laser contact restarts it.
    float timeDamageBoss1 = kBurnSeconds;
    float healthFill = 0;
    float lerpSpeed = 0;

    kv::Ref<kv::Image> imageHealth;
    kv::Ref<kv::Animator> animator;  // "IsDamaged", "IsDestroyed"
    std::string destroyEffect;
    std::string pumParticles;        // the impact burst where an attacker hit
    std::string HeeruParticles;      // the repair sparkle
    kv::Vec3 heeruPosition{};        // where the sparkle's template stands
    kv::Ref<kv::Object> redShieldButton, greyButton, planetRepairButton, hexaGroup;
    kv::Ref<SoundEffectPlayer> soundEffects;

    void start() override;
    void update() override;
    void onTrigger(kv::Object& other) override;

    void RepairButton();
    // Loads the level-failed screen.
    void NextScene();
    void IsDamagedFalse();

private:
    void destruction();
    void damaged();
    void takeHit(kv::Object& attacker, int damage);
    void sparkle();
    kv::Routine burn();
};
