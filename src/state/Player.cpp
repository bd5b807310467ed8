#include "state/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/SLM.h"

namespace {
constexpr std::string_view kFirstRunKey = "primeraVez";
// Missing from an older store, the volley size keeps what the process holds.
constexpr std::string_view kKeepsValueWhenMissing = "misiles";
constexpr int kPrimeraVezAfterReset = 1;
}  // namespace

#define KORVALIS_PROGRESS_FIELD(name, initial) int Player::name = initial;
#include "state/ProgressFields.h"
kv::Ref<Player> Player::player0;

const std::array<Player::Field, Player::kFieldCount>& Player::fields() {
    static const std::array<Field, kFieldCount> table{{
#define KORVALIS_PROGRESS_FIELD(name, initial) {#name, &Player::name, &SLM::Save_##name},
#include "state/ProgressFields.h"
    }};
    return table;
}

const Player::Field* Player::field(std::string_view key) {
    for (auto& f : fields())
        if (f.key == key) return &f;
    return nullptr;
}

Player::Values Player::values() {
    Values v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = *fields()[i].value;
    return v;
}

void Player::assign(const Values& v) {
    for (std::size_t i = 0; i < v.size(); ++i) *fields()[i].value = v[i];
}

int& Player::skinSlot(int slot) {
    static int* const slots[kEquippableSkins] = {&skin0, &skin1, &skin2, &skin3, &skin4, &skin5};
    return *slots[slot];
}

void Player::awake() {
    player0 = ref<Player>();
    auto& store = runtime().prefs();
    // The defaults and the mark that they are there land together: a first launch cut short
    // leaves neither, and the next one starts over.
    const bool stored = SLM::SaveStep([&] {
        if (!store.hasKey(std::string(kFirstRunKey)))
            for (auto& f : fields()) f.save();
        primeraVez = 1;
        SLM::Save_primeraVez();
    });
    // A first launch whose defaults could not be stored plays on with them in memory, rather
    // than reading the zeros of an empty store (the failure has been reported).
    if (!stored && !store.hasKey(std::string(kFirstRunKey))) return;
    for (auto& f : fields()) {
        std::string key(f.key);
        *f.value = store.getInt(key, f.key == kKeepsValueWhenMissing ? *f.value : 0);
    }
}

void Player::ResetPlayerValues() {
    SLM::SaveStep([] {
        assign(kDefaults);
        primeraVez = kPrimeraVezAfterReset;
        for (auto& f : fields()) f.save();
    });
    kv::Log::info("se ha reseteado con exito");
}

void Player::resetToProcessStart() {
    assign(kDefaults);
    player0.reset();
}
