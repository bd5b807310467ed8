#pragma once
// Fonts by pixel size and rendered lines of text as textures of one SDL
// renderer. Lines are kept while they are drawn; the least recently drawn go
// first once the cache is full.
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace kv {

class SdlTextCache {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    Vec2 measure(std::string_view utf8, float px, bool bold);
    // The line as a white texture (tinted when drawn); null when it cannot be made.
    SDL_Texture* line(std::string_view utf8, float px, bool bold, Vec2& sizeOut);

private:
    using Key = std::tuple<bool, int, std::string>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        Vec2 size;
        std::list<Key>::iterator age;
    };
    TTF_Font* font(float px, bool bold);
    void evict();

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool reportedMissingFont_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> lines_;
    std::list<Key> recent_;  // most recently drawn first
};

}  // namespace kv
