#include "scenes/MenuScenes.h"
#include "platform/core/Runtime.h"
#include "scenes/HubScene.h"
#include "scenes/IntroScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/OptionsScene.h"

void MenuScenes::registerAll(kv::Runtime& rt) {
    HubScene::registerTemplates(rt);
    rt.registerScene(IntroScene::kBuild, "Intro", IntroScene::assemble);
    rt.registerScene(HubScene::kBuild, "Hub", HubScene::assemble);
    rt.registerScene(OptionsScene::kBuild, "Options", OptionsScene::assemble);
    rt.registerScene(MainMenuScene::kBuild, "Main menu", MainMenuScene::assemble);
}
