/*
 * Keeps one picture decoder for the whole process behind a mutex, and cuts regions out of decoded
 * pictures. The lock covers only the pointer: `get` hands out shared ownership, so a caller can
 * finish with the old decoder after `install` has replaced it.
 */
#include "platform/render/PictureDecoder.h"
#include <algorithm>
#include <cstring>
#include <mutex>

namespace kv {

namespace {
class NoDecoder : public PictureDecoder {
public:
    std::optional<PixelBuffer> decode(const std::string&, std::string& error) override {
        error = "no picture decoder";
        return std::nullopt;
    }
};

std::mutex g_mutex;
std::shared_ptr<PictureDecoder>& service() {
    static std::shared_ptr<PictureDecoder> s = std::make_shared<NoDecoder>();
    return s;
}
}  // namespace

std::shared_ptr<PictureDecoder> PictureDecoder::get() {
    std::lock_guard lock(g_mutex);
    return service();
}

void PictureDecoder::install(std::shared_ptr<PictureDecoder> decoder) {
    std::lock_guard lock(g_mutex);
    // Null puts the refusing decoder back, so `get` has an object to return even then.
    service() = decoder ? std::move(decoder) : std::make_shared<NoDecoder>();
}

PixelBuffer PictureDecoder::region(const PixelBuffer& picture, int width, int height) {
    PixelBuffer out;
    // Asking for 100 x 20 of a 60 x 40 picture gives 60 x 20; negative sizes become 0.
    out.resize(std::clamp(width, 0, picture.width), std::clamp(height, 0, picture.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4], picture.at(0, y),
                    static_cast<std::size_t>(out.width) * 4);
    return out;
}

}  // namespace kv
