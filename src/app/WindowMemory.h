#pragma once
// The window's size and full-screen choice, kept between runs in a small file
// of the player's data folder. A missing, broken or absurd file gives the
// default window, never a refusal: the game must always open.
#include <string>

struct WindowPlacement {
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
    // The window's own limits (SdlWindow's minimum) and a sane largest screen.
    static constexpr int kMinWidth = 180, kMinHeight = 320, kMaxSide = 16384;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

class WindowMemory {
public:
    static constexpr const char* kFileName = "window.json";

    static WindowPlacement load(const std::string& dataDir);
    // Written through a temporary file and a rename, so a crash leaves the old file or the new.
    static bool save(const std::string& dataDir, const WindowPlacement& placement, std::string& error);
};
