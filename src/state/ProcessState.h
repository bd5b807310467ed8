#pragma once
// One reset for every process-wide value of the game. Each holder (the record,
// the cross-scene values, the combat flags, the sound players' and managers'
// instances, the worlds' completion flags, ...) adds its reset here while the
// program starts, from the .cpp file that defines its values. So a program that
// uses a holder's values also links its reset, and resetAll() puts back all a
// program can touch, with no list of holders to keep: the tests of a lower
// folder reset just the holders they link. Every test case starts here, as a
// fresh run would.
class ProcessState {
public:
    using Reset = void (*)();
    // Adds a holder's reset; adding the same one twice keeps one. Returns true,
    // so that a holder can add itself from a namespace-scope initialiser.
    static bool add(Reset reset);
    // Every holder back to its process-start values, in the order they were added.
    static void resetAll();
};
