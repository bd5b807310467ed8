#pragma once
// What the spawners of the Earth and Moon boss scenes share: when the scene
// starts they take the sound-effect player, show the caption for 4 s, record
// the scene, play the alert and spawn the boss where they stand; every frame
// they run the boss's level end, which pays once the boss's alive flag has
// dropped (and never after the planet was destroyed). The spawned boss marks
// itself alive as soon as it is created, so a flag left down by an earlier
// fight cannot end the new one. The flag is read through the game's state:
// the live boss's, or what it left when it was removed.
#include <string>
#include "bosses/BossTraits.h"
#include "platform/core/Component.h"

class SoundEffectPlayer;

class BossLevelSpawner : public kv::Component {
public:
    kv::Ref<kv::Object> openingCaption;  // the opening caption
    bool rewardGiven = false;
    kv::Ref<SoundEffectPlayer> soundEffects;

    void start() override;

    void RemoveCaption();
    void LoadLevelWonScene();

protected:
    explicit BossLevelSpawner(int bossNumber) : boss_(bossTraits(bossNumber)) {}
    virtual const std::string& bossTemplate() const = 0;
    // The boss end: pays once the boss is down.
    void endBoss();

private:
    const BossDef& boss_;
};
