/*
 * Stands in for a level that cannot start: show records the error in the game state, then builds a
 * sky, a canvas and a panel with a way back to the map. last reads the same record afterwards.
 */
#include "scenes/LevelDataRefusal.h"
#include <filesystem>
#include "audio/SoundPlayers.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/CombatLook.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"
#include "state/GameState.h"

namespace {
struct LastRefusal {
    std::string message;
};
constexpr kv::Vec2 kPanelSize{940, 1040};
constexpr float kTextWidth = 820;
}  // namespace

// Returns a reference into the game state, not a copy, so a later refusal changes what the caller
// sees.
const std::string& LevelDataRefusal::last(kv::Runtime& rt) { return gameState(rt).part<LastRefusal>().message; }

void LevelDataRefusal::show(kv::Runtime& rt, World w, const std::string& file, const std::string& error) {
    // Keeps the whole message, path included; only the copy shown on the panel is shortened.
    gameState(rt).part<LastRefusal>().message = error;
    SoundPlayers::AddToScene(rt);
    kit::sky(rt, CombatLook::of(w).nebula, 57);
    auto& canvas = kit::canvas(rt, "Canvas");
    auto& layer = kit::modal(rt, kPanel, canvas, kPanelSize, "LEVEL REFUSED");
    auto& panel = kit::panelOf(layer);
    auto& face = *panel.get<kv::Image>();
    face.rimColor = Palette::danger;
    face.glowColor = Palette::danger.withAlpha(0.3f);

    // The file by its name, then what is wrong with it: a full path seldom fits a line.
    std::string problem = error;
    // Drops the path only when the message begins with it: for the file "data/a.txt", "data/a.txt:
    // bad wave" becomes "bad wave". The 2 covers the colon and space. Other messages are shown
    // whole.
    if (problem.rfind(file + ": ", 0) == 0) problem.erase(0, file.size() + 2);
    kit::text(rt, "Archivo", panel, {0.5f, 1}, {kTextWidth, 60}, {0, -230},
              std::filesystem::path(file).filename().string(), TextSize::small, Palette::textSecondary, true);
    kit::text(rt, kMessage, panel, {0.5f, 1}, {kTextWidth, 420}, {0, -490}, problem, TextSize::body, Palette::text);
    kit::text(rt, "Ayuda", panel, {0.5f, 0}, {kTextWidth, 110}, {0, 290},
              "This level cannot start. Fix the file or reinstall the game.", TextSize::small, Palette::textSecondary);

    auto& back = kit::button(rt, kBackButton, panel, "WORLD MAP", Palette::primary, {0.5f, 0}, {0, 140}, {600, 150});
    back.addListener([&rt] { rt.loadScene(scene::WorldMap); });
}
