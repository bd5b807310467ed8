#pragma once
// Pictures decoded by the SDL image library (PNG and JPEG), converted to RGBA.
#include "platform/render/PictureDecoder.h"

namespace kv {

class SdlPictureDecoder : public PictureDecoder {
public:
    std::optional<PixelBuffer> decode(const std::string& bytes, std::string& error) override;
};

}  // namespace kv
