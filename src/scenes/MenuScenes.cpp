/*
 * Registers the templates of the hub and the main menu, then ties each of the four scene ids to a
 * display name and the assemble function that builds that screen.
 */
#include "scenes/MenuScenes.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "scenes/HubScene.h"
#include "scenes/IntroScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/OptionsScene.h"

void MenuScenes::registerAll(kv::Runtime& rt) {
    HubScene::registerTemplates(rt);
    MainMenuScene::registerTemplates(rt);
    rt.registerScene(scene::Intro, "Intro", IntroScene::assemble);
    rt.registerScene(scene::Hub, "Hub", HubScene::assemble);
    rt.registerScene(scene::Options, "Options", OptionsScene::assemble);
    rt.registerScene(scene::MainMenu, "Main menu", MainMenuScene::assemble);
}
