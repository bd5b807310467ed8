/*
 * Expands the value list twice, into definitions and into resets; each include undefines the
 * macro.
 */
#include "state/Controlador.h"

#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) type Controlador::name = initial;
#include "state/CrossSceneValues.h"

void Controlador::resetToProcessStart() {
#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) name = initial;
#include "state/CrossSceneValues.h"
}
