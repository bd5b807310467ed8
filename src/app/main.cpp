// Korvalis: the game in a window, or headless for tests, bots and benchmarks.
#include <iostream>
#include "app/CommandLine.h"
#include "app/GameSession.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::cerr << "korvalis: " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    GameSession session(std::move(*options));
    if (!session.prepare(error)) {
        std::cerr << "korvalis: " << error << "\n";
        return 2;
    }
    return session.run();
}
