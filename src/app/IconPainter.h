#pragma once
// The game's icon, drawn by the game itself from its own vector art: the Earth
// badge of the world map on a rounded tile of deep space. The desktop's icons
// at every size are rendered from it, so no picture file is kept anywhere.
#include <string>
#include "platform/render/PixelBuffer.h"

class IconPainter {
public:
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 1024;

    // The icon at size × size pixels, the corners outside the tile transparent.
    static bool paint(int size, kv::PixelBuffer& out, std::string& error);
    // Paints and writes it as a PNG file.
    static bool write(int size, const std::string& path, std::string& error);
};
