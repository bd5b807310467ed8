#pragma once
// An offscreen frame drawn by SDL's software renderer: pictures of a headless
// run. Needs no window and no video driver.
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace kv {

class Renderer;
class SdlRenderer;

class SdlOffscreen {
public:
    SdlOffscreen();
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    bool open(int width, int height, std::string& error);
    Renderer& renderer();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawing_;
};

}  // namespace kv
