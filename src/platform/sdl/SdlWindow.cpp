#include "platform/sdl/SdlWindow.h"
#include <SDL2/SDL.h>

namespace kv {

namespace {
Uint8 byte(float v) { return static_cast<Uint8>(clamp01(v) * 255.f + 0.5f); }
}  // namespace

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

Vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlWindow::pollEvents(PointerState& p) {
    p.down = p.up = false;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 ds = drawableSize();
    auto toDrawable = [&](float x, float y) { return Vec2{x * ds.x / ww, y * ds.y / wh}; };
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE) open = false;
            if (e.key.keysym.sym == SDLK_F3) debugView_ = !debugView_;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                p.down = p.held = true;
                p.screen = toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                p.up = true;
                p.held = false;
                p.screen = toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                p.screen = toDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touch positions are normalised to the window.
            p.screen = {e.tfinger.x * ds.x, e.tfinger.y * ds.y};
            if (e.type == SDL_FINGERDOWN) p.down = p.held = true;
            if (e.type == SDL_FINGERUP) { p.up = true; p.held = false; }
            break;
        default: break;
        }
    }
    return open;
}

void SdlWindow::clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlWindow::line(Vec2 a, Vec2 b, Color c) {
    Vec2 sa = camera_.worldToScreen(a), sb = camera_.worldToScreen(b);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderDrawLineF(renderer_, sa.x, sa.y, sb.x, sb.y);
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

bool SdlWindow::saveScreenshot(const std::string& path, std::string& error) {
    Vec2 size = drawableSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) { error = SDL_GetError(); return false; }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              SDL_SaveBMP(s, path.c_str()) == 0;
    if (!ok) error = "cannot save screenshot " + path + ": " + SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace kv
