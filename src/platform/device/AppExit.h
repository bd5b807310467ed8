#pragma once
// Quitting the application from game code (the main menu's exit button). The
// request is a flag the session's frame loop reads: the run ends after the
// frame in which it was asked for, in a window or headless.
namespace kv {

class AppExit {
public:
    static void request();
    // False in a browser's page, which the player leaves by closing its tab: no EXIT there.
    static bool offered();
    static bool requested();
    // Back to not asked; for tests and a new session.
    static void reset();
};

}  // namespace kv
