#pragma once
// Writes a frame as an 8-bit RGB PNG file (the picture's alpha is dropped: a
// frame is opaque).
#include <string>
#include <vector>
#include "platform/render/PixelBuffer.h"

namespace kv {

class PngWriter {
public:
    static std::vector<unsigned char> encode(const PixelBuffer& picture);
    // Writes to a temporary file beside the target and renames it, so a reader
    // never sees half a picture.
    static bool write(const std::string& path, const PixelBuffer& picture, std::string& error);
};

}  // namespace kv
