#include "bosses/BossBase.h"
#include "bosses/BossHealthColour.h"
#include "bosses/BossPattern.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "state/GameState.h"
#include "state/StateRegistry.h"

BossFightState::BossFightState() {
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

BossBase* BossBase::live(kv::Runtime& rt, int number) {
    BossBase* b = fight(rt).live.get();
    return b && b->number() == number ? b : nullptr;
}

bool BossBase::aliveInGame(kv::Runtime& rt, int number) {
    if (BossBase* b = live(rt, number)) return b->alive;
    return fight(rt).records[number - 1].alive;
}

void BossBase::registerStateFields(kv::Runtime& rt) {
    StateRegistry& registry = gameState(rt).registry();
    for (const BossDef& def : kBossTable) {
        const int n = def.number;
        registry.add(StateField::boolean(
            def.aliveField, StateKind::CrossScene, [&rt, n] { return aliveInGame(rt, n); },
            [&rt, n](bool v) {
                fight(rt).records[n - 1].alive = v;
                if (BossBase* b = live(rt, n)) b->alive = v;
            }));
        if (!def.healthField) continue;
        registry.add(StateField::integer(
            def.healthField, StateKind::CrossScene,
            [&rt, n] {
                BossBase* b = live(rt, n);
                return b ? b->shownHealth() : fight(rt).records[n - 1].health;
            },
            [&rt, n](int v) {
                fight(rt).records[n - 1].health = v;
                if (BossBase* b = live(rt, n)) b->health = v;
            }));
    }
}

void BossBase::startFight() {
    destructionDone = false;
    alive = true;
    health = maxHealth;
}

bool BossBase::diesNow() { return BossPattern::DeathOnce(health <= 0, alive, destructionDone); }

void BossBase::easeHealthBar(float shown, float speed) {
    if (kv::Image* bar = imageHealth.get()) BossHealthColour::EaseBar(*bar, shown / static_cast<float>(maxHealth), speed);
}

bool BossBase::payLevelEnd() { return BossPattern::LevelEnd(*this, traits().world, alive, paid); }
