#pragma once
// How a boss's hit area takes damage, the same for every boss: a tap costs a
// point (ignored while paused), a missile its boss's damage and a flash, and
// the HexaCannon beam or a black hole's outer ring start the beam damage:
// 4 health every half second while the boss's shared beam time lasts. A new
// contact sets that time back to 2.5 s while the routines already running
// keep ticking and use it up with it, so two contacts close together cost
// less than two far apart. The beam also leaves purple particles where the
// cannon's ray met the boss.
#include <string>
#include "bosses/BossTraits.h"
#include "enemies/HitConvention.h"
#include "platform/core/Component.h"

class BossDamage : public kv::Component, public HitConvention {
public:
    static constexpr float kBeamSeconds = 2.5f;  // the shared beam time a contact sets
    static constexpr float kBeamTick = 0.5f;     // seconds between ticks, and the beam time each uses up
    static constexpr int kBeamTickDamage = 4;
    static constexpr float kHitParticlesScale = 1.2f;
    static constexpr double kHitParticlesSeconds = 2.5;

    float timeDamageHexa = 0;
    std::string purpleHitParticles;  // the purple hit particles
    std::string tapSpark;               // feedback at the touch point of a tap

    void onTapped() override;
    void onTrigger(kv::Object& other) override;

    const BossTraits& traits() const { return traits_; }

protected:
    explicit BossDamage(int bossNumber) : traits_(bossTraits(bossNumber)) {}

    // The health the hits lower.
    virtual int& damagedHealth() = 0;
    // The health the beam damage watches (a boss may read a copy of it).
    virtual int watchedHealth() { return damagedHealth(); }
    virtual bool bossIsAlive() const = 0;
    // The beam time the contacts set and the ticks use up; a boss with several
    // hit areas shares one, so a beam across two of them costs what it costs one.
    virtual float& beamTime() { return timeDamageHexa; }
    // After a tap has cost its point.
    virtual void tapped() {}
    // False on a boss whose hits land on hit areas of its own.
    virtual bool takesHits() const { return true; }

    // One beam or black-hole contact; nothing once the boss is down.
    kv::Routine HexaDamages();

private:
    void hitParticles();
    const BossTraits& traits_;
};
