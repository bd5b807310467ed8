#include "app/GameMain.h"
#include <iostream>
#include "app/GameSession.h"

int gameMain(int argc, char** argv, const char* program, const GameMainHooks& hooks) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::cerr << program << ": " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (hooks.options) hooks.options(*options);
    GameSession session(std::move(*options));
    if (hooks.session) hooks.session(session);
    if (!session.prepare(error)) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    return session.run();
}
