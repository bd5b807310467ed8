#pragma once
// What a level scene shows when its world's level data is refused: the
// checker's message on a panel in the game's look, over the world's sky, with
// a button back to the world map. The last refusal of the run is kept, so a
// headless run can end with a failure instead of a blank scene and exit code 0.
#include <string>
#include "content/World.h"

namespace kv { class Runtime; }

class LevelDataRefusal {
public:
    static constexpr const char* kPanel = "LevelDataRefused";
    static constexpr const char* kMessage = "Mensaje";
    static constexpr const char* kBackButton = "MapButton";

    // Builds the panel in the scene being assembled. `file` is the refused
    // file, shown by name; `error` the checker's one-line message.
    static void show(kv::Runtime& rt, World w, const std::string& file, const std::string& error);

    // The last refused file's message of this game; empty when none.
    static const std::string& last(kv::Runtime& rt);
};
