#pragma once
// The progress record of one game: 43 integers, one preference key per field,
// spelled as the field, in the order of state/ProgressFields.h. It lives in the
// game's state (gameState(*this).record); a Player component loads it.
struct ProgressRecord {
#define KORVALIS_PROGRESS_FIELD(name, initial) int name = initial;
#include "state/ProgressFields.h"
};
