/*
 * Turns the bytes of a picture file into tightly packed RGBA rows: SDL_image loads them, the size
 * is checked, SDL converts the format and the rows are copied out. Each failure sets the error and
 * returns nothing.
 */
#include "platform/sdl/SdlPictureDecoder.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace kv {

std::optional<PixelBuffer> SdlPictureDecoder::decode(const std::string& bytes, std::string& error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // The 1 makes SDL_image close the source itself, even when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (!loaded) {
        error = std::string("not a picture: ") + IMG_GetError();
        return std::nullopt;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        SDL_FreeSurface(loaded);
        error = "the picture is too large";
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    PixelBuffer out;
    out.resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the output
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace kv
