#include "app/AutoplayRoad.h"
#include <string_view>
#include "content/BossTable.h"
#include "content/SceneId.h"
#include "online/HouseAdPanel.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/ResultScenes.h"
#include "scenes/WorldMapScene.h"
#include "scenes/WorldProgress.h"

namespace {

const char* const kPlayButton = "jogar";
const char* const kLoadingPanel = "canvasCargando";
const char* const kBackButton = "BackButton";
const char* const kToTheMap = "MenuButton";
const char* const kDoublePlatinum = "botonX2";
// A page is in front when its button sits this close to the middle of the screen (share of its width).
constexpr float kCentred = 0.1f;

kv::Object* shown(kv::Runtime& rt, const std::string& name) { return rt.findByName(name); }

bool usable(kv::Runtime& rt, const std::string& name) {
    kv::Object* o = shown(rt, name);
    kv::Button* b = o ? o->get<kv::Button>() : nullptr;
    return b && b->isInteractable();
}

// Where across the screen a button is, 0 (left edge) to 1 (right edge).
std::optional<float> across(const kv::Object& o) {
    auto frame = kv::UiLayout::frameOf(o);
    if (!frame) return std::nullopt;
    return frame->toCanvas.apply(frame->center()).x / kv::UiLayout::kReferenceWidth + 0.5f;
}

}  // namespace

std::optional<AutoplayRoad::Move> AutoplayRoad::next(kv::Runtime& rt) {
    // An ad over the screen: skipped where it can be, else watched to its end.
    if (shown(rt, HouseAdPanel::kObjectName)) {
        if (usable(rt, HouseAdPanel::kSkipButtonName)) return Move{HouseAdPanel::kSkipButtonName};
        return std::nullopt;
    }
    const int scene = rt.activeScene();
    if (scene == scene::LevelWon || scene == scene::LevelFailed) {
        played_ = true;
        // The game's end: its closing page is read first.
        if (kv::Object* page = shown(rt, ResultScenes::kFinalePage); page && page->activeInHierarchy())
            return Move{ResultScenes::kFinaleButton};
        // Once a press: the button stays up when no ad is ready, and a second press only repeats the notice.
        if (campaign_ && !askedAd_ && usable(rt, kDoublePlatinum)) return Move{kDoublePlatinum};
        return Move{kToTheMap};
    }
    askedAd_ = false;
    if (campaign_) played_ = false;
    if (played_) return std::nullopt;
    if (scene == scene::WorldMap) return onWorldMap(rt);
    for (int w = 0; w < kWorldCount; ++w)
        if (kWorldTable[w].levelSelect == scene) return onLevelSelect(rt, w);
    return std::nullopt;
}

void AutoplayRoad::pressed(const std::string& button) {
    if (button == kDoublePlatinum) askedAd_ = true;
}

// The chosen level's world; by default the furthest world whose page does not say what opens it.
int AutoplayRoad::wantedWorld(kv::Runtime& rt) const {
    if (level_ > 0) return (std::min(level_, kLastLevel) - 1) / kLevelsPerWorld;
    int furthest = 0;
    for (int w = 0; w < kWorldCount; ++w) {
        kv::Object* line = rt.findByName(WorldMapScene::progressTextName(static_cast<World>(w)));
        kv::Text* t = line ? line->get<kv::Text>() : nullptr;
        if (t && !std::string_view(t->text).starts_with(WorldProgress::kLockedLine)) furthest = w;
    }
    return furthest;
}

std::optional<AutoplayRoad::Move> AutoplayRoad::onWorldMap(kv::Runtime& rt) const {
    const int want = wantedWorld(rt);
    int inFront = -1;
    float wantAt = 0;
    for (int w = 0; w < kWorldCount; ++w) {
        kv::Object* b = shown(rt, WorldMapScene::kWorldButtons[w]);
        auto x = b ? across(*b) : std::nullopt;
        if (!x) continue;
        if (w == want) wantAt = *x;
        if (*x > 0.5f - kCentred && *x < 0.5f + kCentred) inFront = w;
    }
    if (inFront == want) return Move{WorldMapScene::kWorldButtons[want]};
    if (inFront >= 0) return Move{"", want > inFront ? 1 : -1};
    // Between pages: let the strip settle, unless the page wanted is far off.
    if (wantAt > 0.5f + 4 * kCentred) return Move{"", 1};
    if (wantAt < 0.5f - 4 * kCentred) return Move{"", -1};
    return std::nullopt;
}

std::optional<AutoplayRoad::Move> AutoplayRoad::onLevelSelect(kv::Runtime& rt, int world) const {
    if (shown(rt, kLoadingPanel)) {
        if (usable(rt, kPlayButton)) return Move{kPlayButton};
        return std::nullopt;
    }
    const int want = wantedWorld(rt);
    if (level_ > 0 && want != world) return Move{kBackButton};
    const int wantedLevel = level_ > 0 ? std::min(level_, kLastLevel) - kLevelsPerWorld * world : kLevelsPerWorld;
    for (int n = wantedLevel; n >= 1; --n)
        if (usable(rt, LevelSelectScenes::buttonName(n))) return Move{LevelSelectScenes::buttonName(n)};
    return Move{kBackButton};
}
