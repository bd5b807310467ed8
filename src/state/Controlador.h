#pragma once
// What one scene tells the next, and a few in-level flags several components
// share. Process-wide, never stored: every value starts at its default.
class Controlador {
public:
    // The values of state/CrossSceneValues.h, defined beside the reset in
    // Controlador.cpp: a program that uses them resets them.
#define KORVALIS_CROSS_SCENE_VALUE(type, name, initial) static type name;
#include "state/CrossSceneValues.h"

    // Process-start values; for tests.
    static void resetToProcessStart();
};
