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
    for (auto& f : Player::fields()) f.save();
}
