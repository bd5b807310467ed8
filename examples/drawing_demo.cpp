// The drawing demo, in a window or headless, with the game's command line:
// `korvalis_demo [--headless --seconds S] [--screenshot FILE@S] ...`. It starts
// at the demo scene; `--scene N` starts at a game scene instead.
#include "DrawingDemo.h"
#include "app/GameMain.h"
#include "app/GameSession.h"
#include "platform/core/Runtime.h"

int main(int argc, char** argv) {
    GameMainHooks hooks;
    hooks.options = [](Options& o) {
        if (!o.sceneGiven) o.scene = DrawingDemo::kScene;
    };
    // Before the game's own scenes, which the session adds as it prepares.
    hooks.session = [](GameSession& session) {
        DrawingDemo::registerTemplates(session.runtime());
        session.runtime().registerScene(DrawingDemo::kScene, "Drawing demo", DrawingDemo::assemble);
    };
    return gameMain(argc, argv, "korvalis_demo", hooks);
}
