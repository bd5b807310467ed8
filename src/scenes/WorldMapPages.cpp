/*
 * Fills the progress lines, greys out the worlds not reached yet and turns the strip to the right
 * page, once, when the scene starts. The three static functions are pure rules on plain numbers;
 * start() feeds them the saved level and the last level scene. The lists are read by world index,
 * so they must be filled in world order before start() runs.
 */
#include "scenes/WorldMapPages.h"
#include <algorithm>
#include "navigation/LevelSelectWorld.h"
#include "navigation/WorldMapScroll.h"
#include "online/LayoutWidgets.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiPicture.h"
#include "content/Palette.h"
#include "scenes/WorldProgress.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"

namespace {
constexpr kv::Color kLockedPlanet{0.32f, 0.33f, 0.4f, 0.55f};  // grey and faint
}  // namespace

// Integer division counts whole worlds: with 15 levels per world, progress 14 gives index 0 and 15
// gives index 1. The clamp keeps a finished game on the last world.
World WorldMapPages::furthestWorld(int progress) {
    return static_cast<World>(std::clamp(progress / kLevelsPerWorld, 0, kWorldCount - 1));
}

// Earth is open at any progress; the strict comparison opens another world exactly when progress
// reaches its value for level 0.
bool WorldMapPages::locked(World w, int progress) { return w != World::Earth && progress < progressValue(w, 0); }

World WorldMapPages::worldToShow(int progress, int lastLevelScene) {
    World w;
    // w is an out parameter, read only when the call returns true.
    if (LevelSelectWorld::worldOfScene(lastLevelScene, w)) return w;
    return furthestWorld(progress);
}

void WorldMapPages::start() {
    for (std::size_t i = 0; i < progressTexts.size() && i < kWorldCount; ++i)
        LayoutWidgets::set(progressTexts[i], WorldProgress::progressLine(runtime(), static_cast<World>(i), gameState(*this).record.level));
    for (std::size_t i = 0; i < planets.size() && i < worldButtons.size() && i < kWorldCount; ++i) {
        if (!locked(static_cast<World>(i), gameState(*this).record.level)) continue;
        if (kv::Object* o = planets[i].get())
            if (auto* picture = o->get<kv::UiPicture>()) picture->color = kLockedPlanet;
        if (kv::Object* o = worldButtons[i].get()) {
            if (auto* button = o->get<kv::Button>()) {
                button->pulse = false;
                button->roleColor = Palette::locked;
            }
            LayoutWidgets::set(worldButtons[i], "LOCKED");
        }
    }

    WorldMapScroll* s = strip.get();
    kv::ScrollBar* bar = s ? s->scrollbar.get() : nullptr;
    kv::Object* pages = s ? s->pages.get() : nullptr;
    // Two pages are the minimum, since the count less one is the divisor below.
    if (!bar || !pages || pages->children().size() < 2) return;
    const int page = std::min(worldIndex(worldToShow(gameState(*this).record.level, gameState(*this).crossSceneValues.escenaActiva)),
                              static_cast<int>(pages->children().size()) - 1);
    // Scroll values run from 0 to 1 over the gaps between pages: of six pages, index 2 sits at 2 /
    // 5 = 0.4.
    const float value = static_cast<float>(page) / static_cast<float>(pages->children().size() - 1);
    s->scrollPos = value;
    bar->setValue(value);
    for (std::size_t i = 0; i < pages->children().size(); ++i) {
        const float k = static_cast<int>(i) == page ? 1.f : WorldMapScroll::kSidePageScale;
        pages->children()[i]->setLocalScale({k, k, 1});
    }
}
