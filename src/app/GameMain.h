#pragma once
// What a program built on the game does in main(): read the command line, set
// up a session, run it. A bad command line or a failed set-up prints one line
// (and the usage) and returns one of the exit codes of app/ExitCodes.h.
#include <functional>
#include "app/CommandLine.h"

class GameSession;

struct GameMainHooks {
    // Changes the options once they are read (a program's own default scene).
    std::function<void(Options&)> options;
    // Adds to the session before it prepares the game's own scenes.
    std::function<void(GameSession&)> session;
};

int gameMain(int argc, char** argv, const char* program, const GameMainHooks& hooks = {});
