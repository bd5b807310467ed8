#include "scenes/SceneCatalogue.h"
#include "platform/core/Runtime.h"
#include "scenes/DemoScene.h"

void registerTemplates(kv::Runtime& rt) { registerDemoTemplates(rt); }

void registerScenes(kv::Runtime& rt) {
    // The intro screen takes build 0 once the menus exist; until then build 0
    // is the collider demo, so a fresh checkout opens on something that moves.
    rt.registerScene(0, "Demo", assembleDemoScene);
}

void bootGame(kv::Runtime& rt) {}
