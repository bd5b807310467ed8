#include "app/GameMain.h"
#include <iostream>
#include "app/ExitCodes.h"
#include "app/GameSession.h"
#include "app/IconPainter.h"
#include "content/DataRoot.h"

int gameMain(int argc, char** argv, const char* program, const GameMainHooks& hooks) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::cerr << program << ": " << error << "\n" << usageText();
        return exit_code::kBadSetUp;
    }
    if (options->help) {
        std::cout << helpText();
        return exit_code::kSuccess;
    }
    if (options->version) {
        std::cout << versionText();
        return exit_code::kSuccess;
    }
    if (!options->iconFile.empty()) {
        if (!IconPainter::write(options->iconSize, options->iconFile, error)) {
            std::cerr << program << ": --render-icon: " << error << "\n";
            return exit_code::kRunFailed;
        }
        return exit_code::kSuccess;
    }
    // The game's own data first: without it no level can start, so say so before anything runs.
    auto dataRoot = DataRoot::locate(DataRoot::here(options->dataRoot), error);
    if (!dataRoot) {
        std::cerr << program << ": " << error << "\n";
        return exit_code::kNoGameData;
    }
    DataRoot::use(*dataRoot);
    if (hooks.options) hooks.options(*options);
    // On the heap: in the browser the page's frames go on running it after this call has returned.
    auto session = std::make_unique<GameSession>(std::move(*options));
    if (hooks.session) hooks.session(*session);
    if (!session->prepare(error)) {
        std::cerr << program << ": " << error << "\n";
        return session->setUpFailureCode();
    }
    return session->run();
}
