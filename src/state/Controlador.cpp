/*
 * Expands one value list twice: into the static definitions, then into the reset's assignments.
 */
#include "state/Controlador.h"
#include "state/ProcessState.h"

#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) type Controlador::name = initial;
#include "state/CrossSceneValues.h"

namespace {
[[maybe_unused]] const bool kResetRegistered = ProcessState::add(&Controlador::resetToProcessStart);
}  // namespace

void Controlador::resetToProcessStart() {
// Defined again because the list undefines the macro at its end.
#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) name = initial;
#include "state/CrossSceneValues.h"
}
