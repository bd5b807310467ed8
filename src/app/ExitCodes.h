#pragma once
// What the game's process returns, for scripts and people (the README lists
// them). Add a code at the end of the table; never renumber one.
namespace exit_code {

constexpr int kSuccess = 0;      // the run ended as asked (or --help, --version)
constexpr int kRunFailed = 1;    // no window or picture frame, a screenshot not taken, a campaign stuck
constexpr int kBadSetUp = 2;     // a bad command line, or an option refused before the run (scene, --set, data folder)
constexpr int kNoGameData = 3;   // the game's own data (the level tables) cannot be found
constexpr int kProgressNotSaved = 4;  // the store refused a write during the run: progress was not saved

}  // namespace exit_code
