/*
 * Keeps a boss's health and alive flag readable by number, during its fight and after it. On awake
 * a boss registers itself as the live one; when destroyed it copies its flag and health into its
 * record. Lookups use the live boss when the number matches and the record otherwise, so readers
 * need not check that a boss exists. The death check has to lower the flag before the level end
 * can pay.
 */
#include "bosses/BossBase.h"
#include "audio/MusicDirector.h"
#include "bosses/BossHealthColour.h"
#include "bosses/BossPattern.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/StateRegistry.h"

BossFightState::BossFightState() {
    // Boss numbers start at 1 and the array at 0, so boss 6 is kept in slot 5.
    for (const BossDef& b : kBossTable) records[b.number - 1].health = b.healthFieldAtStart;
}

BossBase::BossBase(int number, bool takesHitsItself)
    : BossDamage(number), health(traits().fullHealth), maxHealth(traits().fullHealth), takesHitsItself_(takesHitsItself) {}

void BossBase::awake() {
    alive = true;
    fight(runtime()).live = ref<BossBase>();
}

void BossBase::onDestroy() {
    BossFightState::Record& r = fight(runtime()).records[number() - 1];
    r.alive = alive;
    r.health = shownHealth();
}

BossFightState& BossBase::fight(kv::Runtime& rt) { return gameState(rt).part<BossFightState>(); }

BossBase* BossFightState::liveBoss(int number) const {
    BossBase* b = live.get();
    return b && b->number() == number ? b : nullptr;
}

bool BossFightState::aliveOf(int number) const {
    if (BossBase* b = liveBoss(number)) return b->alive;
    return records[number - 1].alive;
}

BossBase* BossBase::live(kv::Runtime& rt, int number) { return fight(rt).liveBoss(number); }

bool BossBase::aliveInGame(kv::Runtime& rt, int number) { return fight(rt).aliveOf(number); }

void BossBase::registerStateFields(GameState& game) {
    StateRegistry& registry = game.registry();
    BossFightState& fight = game.part<BossFightState>();
    for (const BossDef& def : kBossTable) {
        const int n = def.number;
        registry.add(StateField::boolean(
            def.aliveField, StateKind::CrossScene, [&fight, n] { return fight.aliveOf(n); },
            [&fight, n](bool v) {
                // Written to both places: the record answers while this boss is not live, and a
                // live boss would otherwise keep its old flag and copy it over the record when
                // destroyed.
                fight.records[n - 1].alive = v;
                if (BossBase* b = fight.liveBoss(n)) b->alive = v;
            }));
        if (!def.healthField) continue;
        registry.add(StateField::integer(
            def.healthField, StateKind::CrossScene,
            [&fight, n] {
                BossBase* b = fight.liveBoss(n);
                return b ? b->shownHealth() : fight.records[n - 1].health;
            },
            [&fight, n](int v) {
                fight.records[n - 1].health = v;
                if (BossBase* b = fight.liveBoss(n)) b->health = v;
            }));
    }
}

void BossBase::startFight() {
    destructionDone = false;
    alive = true;
    health = maxHealth;
}

// Also clears the alive flag, passed by reference; testing the health alone would leave the boss
// alive and the level end unpaid.
bool BossBase::diesNow() { return BossPattern::DeathOnce(health <= 0, alive, destructionDone); }

void BossBase::easeHealthBar(float shown, float speed) {
    // Strictly below half: with a maximum of 100, 50 does not trigger it and 49 does. Nothing here
    // latches it, so the call repeats while the health stays below.
    if (shown * 2 < static_cast<float>(maxHealth)) MusicDirector::bossBelowHalf(runtime());
    if (kv::Image* bar = imageHealth.get()) BossHealthColour::EaseBar(*bar, shown / static_cast<float>(maxHealth), speed);
}

bool BossBase::payLevelEnd() {
    // Read before the payment, which can raise it; read afterwards, a first clear would look like
    // a replay.
    const int before = gameState(*this).record.level;
    if (!BossPattern::LevelEnd(*this, traits().world, alive, paid)) return false;
    // A first clear moves `level` on; a replay leaves it.
    if (gameState(*this).record.level > before) firstWin();
    return true;
}
