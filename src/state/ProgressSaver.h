#pragma once
// Save operations of the progress record: each writes one field of the game's
// record under its key in the runtime's preference store.
#include <functional>

namespace kv {
class Runtime;
}

class ProgressSaver {
public:
    // Save_level, Save_escudos, Save_platino, ... one per field of state/ProgressFields.h.
#define KORVALIS_PROGRESS_FIELD(name, initial) static void Save_##name(kv::Runtime& rt);
#include "state/ProgressFields.h"

    // Every field, in declared order, as one step.
    static void Save_ALL(kv::Runtime& rt);

    // One step of the game that changes the record (a level's payment, a purchase, a claim, a
    // downloaded record): `change` sets fields and calls their save operations, and may write
    // other keys of the store too. Everything it writes is stored in one commit or not at all.
    // When it is not stored, every field goes back to its value from before the step, so the
    // record in memory still equals the one on disk; the store has reported the error.
    // Nested in another step, it joins that one, which decides.
    static bool SaveStep(kv::Runtime& rt, const std::function<void()>& change);
};
