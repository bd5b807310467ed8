#pragma once
// Save operations of the progress record: each writes one Player field under
// its key in the preference store of the current runtime.
class SLM {
public:
    // Save_level, Save_escudos, Save_platino, ... one per field of state/ProgressFields.h.
#define KORVALIS_PROGRESS_FIELD(name, initial) static void Save_##name();
#include "state/ProgressFields.h"

    // Every field, in declared order.
    static void Save_ALL();
};
