#pragma once
// What every boss is besides its fight: its health, its alive flag, its health
// bar, its death (run once), its level end that pays (the finale hook) and its
// row of the boss table. The boss's hit areas hold a Ref to it and lower its
// health; the spawners and the command line's state read it through the game's
// state, where the live boss and what each boss left at its end are kept.
#include <array>
#include "bosses/BossDamage.h"
#include "platform/core/Ref.h"

namespace kv {
class Image;
class Runtime;
}  // namespace kv
class BossBase;
class GameState;

// The bosses' part of the game's state.
struct BossFightState {
    // What a boss showed when it was last removed, or before any fight.
    struct Record {
        bool alive = true;
        int health = 0;
    };
    BossFightState();
    kv::Ref<BossBase> live;  // the boss of the level being played; none: no boss
    std::array<Record, kBossCount> records;

    // The live boss if it is boss `number`.
    BossBase* liveBoss(int number) const;
    // Boss `number`'s alive flag: the live boss's, else what the last one left.
    bool aliveOf(int number) const;
};

class BossBase : public BossDamage {
public:
    int health;
    int maxHealth;
    // Alive from creation: a spawner checks the flag in the very frame it spawns the boss.
    bool alive = true;
    bool destructionDone = false;  // the death ran
    bool paid = false;             // the level end paid
    kv::Ref<kv::Image> imageHealth;  // the scene's bar; none: no bar

    int number() const { return traits().number; }
    // The health the game's state shows (boss 2's hit part keeps a copy of it).
    virtual int shownHealth() const { return health; }

    void awake() override;
    void onDestroy() override;

    // The part of the game's state the bosses share.
    static BossFightState& fight(kv::Runtime& rt);
    // The live boss numbered `number`, if it is the one being fought.
    static BossBase* live(kv::Runtime& rt, int number);
    // Boss `number`'s alive flag: the live boss's, else what the last one left.
    static bool aliveInGame(kv::Runtime& rt, int number);
    // Names each boss's alive flag and health for --set and --dump-state.
    static void registerStateFields(GameState& game);

protected:
    // A boss whose own object takes the hits (boss 1) passes true; the others
    // have hit areas of their own.
    BossBase(int number, bool takesHitsItself);

    int& damagedHealth() override { return health; }
    bool bossIsAlive() const override { return alive; }
    bool takesHits() const override { return takesHitsItself_; }

    // Resets the fight's flags and the health, at the boss's start.
    void startFight();
    // True exactly once, in the frame the health is gone; the boss is down from then.
    bool diesNow();
    // Eases the bar towards the health.
    void easeHealthBar(float health, float speed);
    // The finale: once the boss is down (and the planet stands) pays the world's
    // boss row and shows the level-won screen 6 s later; on a first clear, then
    // calls firstWin(). True when it paid.
    bool payLevelEnd();
    // The finale hook: the boss has been beaten for the first time, just paid.
    virtual void firstWin() {}

private:
    bool takesHitsItself_;
};
