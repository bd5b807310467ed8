#pragma once
// A kill made by a weapon that removes the enemy itself (the shield, the black
// hole's core): counted like any other kill, except in the tutorial level.
struct WeaponKill {
    static void count();
};
