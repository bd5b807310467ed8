/*
 * Measuring and drawing both go through font(), which opens each weight and rounded size once;
 * line() then renders a string once and returns the same texture while it stays cached. lines_
 * finds an entry by key and recent_ orders the same keys by last use, so the two must change
 * together. The cache owns the textures and a later call may destroy them, so a returned one is
 * for drawing at once.
 */
#include "platform/sdl/SdlTextCache.h"
#include <algorithm>
#include <cmath>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include "platform/core/Log.h"

namespace kv {

namespace {
constexpr std::size_t kMaxLines = 600;
constexpr std::size_t kMaxFonts = 48;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error(std::string("text: cannot start the font system: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    // Textures must go while the SDL renderer still exists, and fonts before TTF_Quit.
    for (auto& [key, e] : lines_) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::font(float px, bool bold) {
    if (!ttfReady_) return nullptr;
    // Sizes 17.6 and 18.2 both become 18 and share a font. line() builds its key with the same
    // rounding and limits, and the two must agree.
    int size = std::clamp(static_cast<int>(std::lround(px)), 4, 400);
    auto key = std::make_pair(bold, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) {
        // Sizes come and go with window resizes; start over rather than grow.
        for (auto& [k, e] : lines_) SDL_DestroyTexture(e.texture);
        lines_.clear();
        recent_.clear();
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFont : kRegularFont, size);
    if (!f && !reportedMissingFont_) {
        reportedMissingFont_ = true;
        Log::error(std::string("text: cannot open the font (is fonts-dejavu-core installed?): ") + TTF_GetError());
    }
    // A null is stored too, so a font that would not open is not tried again on each call.
    fonts_[key] = f;
    return f;
}

Vec2 SdlTextCache::measure(std::string_view utf8, float px, bool bold) {
    TTF_Font* f = font(px, bold);
    if (!f) return {0, px * 1.2f};
    // Empty text has no width but still the font's full line height.
    int w = 0, h = TTF_FontHeight(f);
    if (!utf8.empty()) TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, nullptr);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlTextCache::evict() {
    while (lines_.size() > kMaxLines && !recent_.empty()) {
        auto it = lines_.find(recent_.back());
        if (it != lines_.end()) {
            SDL_DestroyTexture(it->second.texture);
            lines_.erase(it);
        }
        recent_.pop_back();
    }
}

SDL_Texture* SdlTextCache::line(std::string_view utf8, float px, bool bold, Vec2& sizeOut) {
    TTF_Font* f = font(px, bold);
    if (!f || utf8.empty()) return nullptr;
    Key key{bold, std::clamp(static_cast<int>(std::lround(px)), 4, 400), std::string(utf8)};
    if (auto it = lines_.find(key); it != lines_.end()) {
        // Splicing moves the node to the front without invalidating the iterator kept in the
        // entry.
        recent_.splice(recent_.begin(), recent_, it->second.age);
        sizeOut = it->second.size;
        return it->second.texture;
    }
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::get<2>(key).c_str(), white);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    recent_.push_front(key);
    lines_[key] = {t, size, recent_.begin()};
    sizeOut = size;
    // The new line is at the front and eviction works from the back, so the texture about to be
    // returned survives.
    evict();
    return t;
}

}  // namespace kv
