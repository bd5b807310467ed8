/*
 * Writes fields of the game's record to the preference store, singly or as one transaction, and
 * restores the record in memory when that transaction fails.
 */
#include "state/ProgressSaver.h"
#include <string>
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "state/GameState.h"
#include "state/Player.h"

#define KORVALIS_PROGRESS_FIELD(name, initial) \
    void ProgressSaver::Save_##name(kv::Runtime& rt) { rt.prefs().setInt(#name, gameState(rt).record.name); }
#include "state/ProgressFields.h"

void ProgressSaver::Save_ALL(kv::Runtime& rt) {
    SaveStep(rt, [&rt] {
        for (auto& f : Player::fields()) f.save(rt);
    });
}

bool ProgressSaver::SaveStep(kv::Runtime& rt, const std::function<void()>& change) {
    kv::PreferenceStore& store = rt.prefs();
    if (store.inStep()) return store.transaction(change);
    ProgressRecord& record = gameState(rt).record;
    // Copied before `change` runs, because it overwrites the fields in place and a failed commit
    // needs their old values.
    const Player::Values before = Player::values(record);
    const bool stored = store.transaction(change);
    if (!stored) Player::assign(record, before);
    return stored;
}
