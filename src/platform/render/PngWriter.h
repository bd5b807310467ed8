#pragma once
// Writes a frame as an 8-bit RGB PNG file (the picture's alpha is dropped: a
// frame is opaque), or RGBA when asked (an icon with transparent corners).
#include <string>
#include <vector>
#include "platform/render/PixelBuffer.h"

namespace kv {

class PngWriter {
public:
    static std::vector<unsigned char> encode(const PixelBuffer& picture, bool keepAlpha = false);
    // Writes through a temporary file and a rename, so a reader never sees half a picture.
    static bool write(const std::string& path, const PixelBuffer& picture, std::string& error, bool keepAlpha = false);
};

}  // namespace kv
