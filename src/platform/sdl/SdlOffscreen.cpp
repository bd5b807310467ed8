/*
 * Stacks a memory surface, a software renderer that draws into it, and an SdlRenderer on top.
 * renderer() dereferences the last of these, so it may be called only after open() has returned
 * true.
 */
#include "platform/sdl/SdlOffscreen.h"
#include <SDL2/SDL.h>
#include "platform/sdl/SdlRenderer.h"

namespace kv {

SdlOffscreen::SdlOffscreen() = default;

SdlOffscreen::~SdlOffscreen() {
    // Reverse order of making: the cached text textures belong to the SDL renderer, which in turn
    // draws into the surface.
    drawing_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SdlOffscreen::open(int width, int height, std::string& error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error = std::string("cannot make an offscreen frame: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("cannot draw offscreen: ") + SDL_GetError();
        return false;
    }
    drawing_ = std::make_unique<SdlRenderer>(renderer_);
    return true;
}

Renderer& SdlOffscreen::renderer() { return *drawing_; }

}  // namespace kv
