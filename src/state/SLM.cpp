/*
 * Writes progress fields to the preference store by key, and groups such writes in a transaction
 * whose failure is undone in memory from a snapshot of the record.
 */
#include "state/SLM.h"
#include <string>
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/Player.h"

namespace {
void write(const char* key, int value) { kv::Runtime::current().prefs().setInt(key, value); }
}  // namespace

#define KORVALIS_PROGRESS_FIELD(name, initial) \
    void SLM::Save_##name() { write(#name, Player::name); }
#include "state/ProgressFields.h"

void SLM::Save_ALL() {
    SaveStep([] {
        for (auto& f : Player::fields()) f.save();
    });
}

bool SLM::SaveStep(const std::function<void()>& change) {
    kv::PreferenceStore& store = kv::Runtime::current().prefs();
    // No snapshot here: one taken mid-step would hold values already changed.
    if (store.inStep()) return store.transaction(change);
    const Player::Values before = Player::values();
    const bool stored = store.transaction(change);
    if (!stored) Player::assign(before);
    return stored;
}
