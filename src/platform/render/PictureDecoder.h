#pragma once
// Turning the bytes of a downloaded picture (PNG, JPEG, ...) into RGBA pixels.
// The SDL image library does it in a window run and headless alike; until one
// is installed every picture is refused. May be called from any thread.
#include <memory>
#include <optional>
#include <string>
#include "platform/render/PixelBuffer.h"

namespace kv {

class PictureDecoder {
public:
    static constexpr int kMaxSide = 4096;  // larger pictures are refused, not decoded

    virtual ~PictureDecoder() = default;
    virtual std::optional<PixelBuffer> decode(const std::string& bytes, std::string& error) = 0;

    static std::shared_ptr<PictureDecoder> get();
    static void install(std::shared_ptr<PictureDecoder> decoder);

    // The region of a picture from its top-left corner, cut to what the picture has.
    static PixelBuffer region(const PixelBuffer& picture, int width, int height);
};

}  // namespace kv
