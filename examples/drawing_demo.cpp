// The drawing demo, in a window or headless, with the game's command line:
// `korvalis_demo [--headless --seconds S] [--screenshot FILE@S] ...`. It starts
// at the demo scene; `--scene N` starts at a game scene instead.
#include <iostream>
#include "DrawingDemo.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/core/Runtime.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::cerr << "korvalis_demo: " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (!options->sceneGiven) options->scene = DrawingDemo::kScene;
    GameSession session(std::move(*options));
    // Before the game's own scenes, which the session adds as it prepares.
    DrawingDemo::registerTemplates(session.runtime());
    session.runtime().registerScene(DrawingDemo::kScene, "Drawing demo", DrawingDemo::assemble);
    if (!session.prepare(error)) {
        std::cerr << "korvalis_demo: " << error << "\n";
        return 2;
    }
    return session.run();
}
