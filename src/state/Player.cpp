#include "state/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameState.h"
#include "state/ProgressLimits.h"
#include "state/ProgressSaver.h"

namespace {
constexpr std::string_view kFirstRunKey = "primeraVez";
// Missing from an older store, the volley size keeps what the game holds.
constexpr std::string_view kKeepsValueWhenMissing = "misiles";
constexpr int kPrimeraVezAfterReset = 1;

struct LivePlayer {
    kv::Ref<Player> component;
};
}  // namespace

kv::Ref<Player>& Player::player0(kv::Runtime& rt) { return gameState(rt).part<LivePlayer>().component; }

const std::array<Player::Field, Player::kFieldCount>& Player::fields() {
    static const std::array<Field, kFieldCount> table{{
#define KORVALIS_PROGRESS_FIELD(name, initial) {#name, &ProgressRecord::name, &ProgressSaver::Save_##name},
#include "state/ProgressFields.h"
    }};
    return table;
}

const Player::Field* Player::field(std::string_view key) {
    for (auto& f : fields())
        if (f.key == key) return &f;
    return nullptr;
}

Player::Values Player::values(const ProgressRecord& record) {
    Values v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = fields()[i].value(record);
    return v;
}

void Player::assign(ProgressRecord& record, const Values& v) {
    for (std::size_t i = 0; i < v.size(); ++i) fields()[i].value(record) = v[i];
}

int& Player::skinSlot(ProgressRecord& record, int slot) {
    static int ProgressRecord::* const slots[kEquippableSkins] = {&ProgressRecord::skin0, &ProgressRecord::skin1,
                                                                   &ProgressRecord::skin2, &ProgressRecord::skin3,
                                                                   &ProgressRecord::skin4, &ProgressRecord::skin5};
    return record.*slots[slot];
}

void Player::awake() {
    kv::Runtime& rt = runtime();
    player0(rt) = ref<Player>();
    ProgressRecord& record = gameState(rt).record;
    auto& store = rt.prefs();
    // The defaults and the mark that they are there land together: a first launch cut short
    // leaves neither, and the next one starts over.
    const bool stored = ProgressSaver::SaveStep(rt, [&] {
        if (!store.hasKey(std::string(kFirstRunKey)))
            for (auto& f : fields()) f.save(rt);
        record.primeraVez = 1;
        ProgressSaver::Save_primeraVez(rt);
    });
    // A first launch whose defaults could not be stored plays on with them in memory, rather
    // than reading the zeros of an empty store (the failure has been reported).
    if (!stored && !store.hasKey(std::string(kFirstRunKey))) return;
    for (auto& f : fields()) {
        std::string key(f.key);
        f.value(record) = store.getInt(key, f.key == kKeepsValueWhenMissing ? f.value(record) : 0);
    }
    // A store edited or damaged outside the game may hold values play never makes.
    Values loaded = values(record);
    if (ProgressLimits::clamp(loaded)) {
        assign(record, loaded);
        kv::Log::info("The saved progress held values out of range; they were brought into range");
    }
}

void Player::ResetPlayerValues(kv::Runtime& rt) {
    ProgressRecord& record = gameState(rt).record;
    ProgressSaver::SaveStep(rt, [&] {
        assign(record, kDefaults);
        record.primeraVez = kPrimeraVezAfterReset;
        for (auto& f : fields()) f.save(rt);
    });
    kv::Log::info("se ha reseteado con exito");
}
