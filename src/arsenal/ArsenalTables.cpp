#include "arsenal/ArsenalTables.h"
#include "content/SceneId.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {
bool upgradeLevel(int level) { return level >= 0 && level <= ArsenalTables::kMaxUpgrade; }
}  // namespace

std::optional<float> ArsenalTables::cannonRecharge(int level) {
    if (!upgradeLevel(level)) return std::nullopt;
    return 30.f - 2.f * static_cast<float>(level);
}

std::optional<float> ArsenalTables::shieldTime(int level) {
    if (!upgradeLevel(level)) return std::nullopt;
    return 3.5f + static_cast<float>(level);
}

std::optional<float> ArsenalTables::satelliteWait(int level) {
    if (!upgradeLevel(level)) return std::nullopt;
    return 20.f - 1.5f * static_cast<float>(level);
}

bool ArsenalTables::isSalvoSize(int misiles) {
    return misiles == 3 || misiles == 5 || misiles == 7 || misiles == 9 || misiles == 11;
}

bool ArsenalTables::inTutorial(kv::Runtime& rt) { return gameState(rt).crossSceneValues.escenaActiva == scene::Tutorial; }
