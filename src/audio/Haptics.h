#pragma once
// The game's three kinds of haptic feedback, all silent unless the player's
// vibration switch (the progress field vibracion) is on:
//   Pop     a short pulse: a weapon or the moon destroys an enemy;
//   Peek    a second short pulse: the shield is struck, boss 1's laser reaches the planet;
//   Vibrate a normal vibration, cancelling one that runs: something hits the planet.
// A component that vibrates calls Prepare once when it starts.
namespace kv {
class Runtime;
}

struct Haptics {
    static void Prepare();
    static void Pop(kv::Runtime& rt);
    static void Peek(kv::Runtime& rt);
    static void Vibrate(kv::Runtime& rt);
    static bool enabled(kv::Runtime& rt);
};
