#pragma once
// An enemy that follows the hit convention: taps take its health, it dies when
// the health runs out (leaving its remains, with its death sound), a missile
// or the HexaCannon beam destroys it, and every kill is counted and flashes
// the screen. Each kind sets its sounds, damage and templates and overrides
// only where it differs (a diamond survives a missile, big debris splits).
#include <string>
#include "enemies/HitConvention.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Destructible : public kv::Component, public HitConvention {
public:

    int health = 0;
    int tapDamage = kTapDamage;
    std::string tapSound;
    std::string deathSound;
    bool countsInTutorial = false;
    std::string remains;             // left by a death by taps, removed after 3 s
    std::string explosionSound;      // a carried sound, played by weapon kills
    std::string explosionParticles;  // shown when the beam destroys it
    std::string tapSpark;            // feedback at the touch point of every tap

    void start() override;
    void update() override;
    void onTapped() override;
    void onTrigger(kv::Object& other) override;

private:
    int healthAtFirstTap_ = 0;
    int cracks_ = 0;
    kv::Color lookColour_{1, 1, 1, 1};

public:

    // Killed, or already on its way out this frame: nothing more may count it.
    bool dead() const;

    // What a tap that did not kill leaves on its look: the attacker's drawing
    // darkens by the share of health lost (to at most 45 % darker) and takes a
    // crack from its middle, so an attacker of several taps shows each one.
    static constexpr float kMostDarkening = 0.45f;

protected:
    // Marks the look with the damage taken so far (see kMostDarkening).
    void showDamage();
    // The spark of a tap, at the touch point.
    void showTap();

    // The death check of every frame: when the health has run out, count the
    // kill, leave the remains, play the death sound, flash, remove.
    void CheckDeath();
    // Count, flash, remove: what a missile does.
    void MissileKill();
    // Count, flash, pop pulse, the given explosion and the explosion sound, remove.
    void WeaponKill(const std::string& particles);
    // Straight at a point, at most speed × step, never past it; the depth stays.
    void FlyTowards(kv::Vec3 target, float speed);

    virtual void onMissile() { MissileKill(); }
    virtual void onBeam() { WeaponKill(explosionParticles); }
    // Contacts the convention leaves to the kind.
    virtual void onContact(kv::Object& other) {}
    virtual void leaveRemains();
};
