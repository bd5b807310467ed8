/*
 * Opens an SDL window with a renderer, turns SDL's event queue into one pointer and one keyboard
 * state per frame, and paces the frames. Nothing else works until open() has succeeded, since the
 * other methods use the window and renderer it creates. A frame is one pollEvents(), drawing
 * through renderer(), then present(). Mouse and touch positions both end up in pixels relative to
 * the rectangle viewport() gives, so input and drawing share an origin.
 */
#include "platform/sdl/SdlWindow.h"
#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "platform/render/Letterbox.h"
#include "platform/sdl/SdlRenderer.h"

namespace kv {

namespace {
// About 16.67 ms, the shortest frame present() aims for outside the browser.
constexpr double kFrameSeconds = 1.0 / 60.0;
}

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    // The drawing object works on renderer_ without owning it, so it has to go while the renderer
    // still exists; the window goes after the renderer that draws into it.
    drawing_.reset();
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
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The desktop may grant another size than the one asked for, so the real one is read back.
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software fallback asks for no vsync; the wait in present() then keeps the pace.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    drawing_ = std::make_unique<SdlRenderer>(renderer_);
    lastPresent_ = SDL_GetPerformanceCounter();
    return true;
}

Renderer& SdlWindow::renderer() { return *drawing_; }

std::string SdlWindow::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

Vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

PixelRect SdlWindow::viewport() const { return Letterbox::fit(drawableSize()); }

void SdlWindow::setIcon(const PixelBuffer& picture) {
    if (!window_ || picture.width <= 0 || picture.height <= 0) return;
    // The surface borrows the picture's pixels instead of copying them: rgba must hold width * 4
    // bytes for each row, and freeing the surface leaves the buffer alone.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::toggleFullscreen() { setFullscreen(!fullscreen_); }

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // Full screen changes the window's size: the size to come back to is the one before.
    if (on) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    fullscreen_ = on;
    // The desktop kind of full screen keeps the monitor's resolution; 0 goes back to a window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::pollEvents(PointerState& p) {
    // down and up last for one poll, while held and screen carry over, so the caller passes the
    // same PointerState each frame. A press and release within one poll leave both down and up set
    // and held false.
    p.down = p.up = false;
    keyboard_ = {};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 ds = drawableSize();
    const PixelRect vp = viewport();
    // Window points -> drawable pixels -> pixels of the portrait frame.
    auto toFrame = [&](float x, float y) {
        // With a window 800 points wide, 1600 pixels to draw on and a frame starting at pixel 440,
        // point 400 becomes 800 - 440 = 360. Nothing is clamped: a point left of the frame comes
        // out negative.
        return Vec2{x * ds.x / static_cast<float>(ww) - static_cast<float>(vp.x),
                    y * ds.y / static_cast<float>(wh) - static_cast<float>(vp.y)};
    };
    // SDL hands touches over relative to the renderer's viewport (the frame as last drawn),
    // not to the window.
    SDL_Rect drawn{0, 0, 0, 0};
    if (renderer_) SDL_RenderGetViewport(renderer_, &drawn);
    auto touchToFrame = [&](float x, float y) {
        // Without a drawn area to measure from, the touch counts as a fraction of the whole
        // window.
        if (drawn.w <= 0 || drawn.h <= 0) return toFrame(x * static_cast<float>(ww), y * static_cast<float>(wh));
        return Vec2{static_cast<float>(drawn.x) + x * static_cast<float>(drawn.w) - static_cast<float>(vp.x),
                    static_cast<float>(drawn.y) + y * static_cast<float>(drawn.h) - static_cast<float>(vp.y)};
    };
#ifdef __EMSCRIPTEN__
    // The page tells when it was hidden (web/page.js): a level pauses when the player is back.
    keyboard_.hidden = EM_ASM_INT({
        var hidden = Module.korvalisWasHidden;
        Module.korvalisWasHidden = false;
        return hidden ? 1 : 0;
    }) != 0;
#endif
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            // Sizes seen in full screen are skipped, so windowedSize() keeps the one to return to.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_)
                SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            break;
        case SDL_KEYDOWN:
            // Repeats stop here, so holding F11 or F3 toggles once.
            if (e.key.repeat) {
                if (e.key.keysym.sym == SDLK_BACKSPACE) ++keyboard_.backspaces;  // held: keeps deleting
                break;
            }
#ifdef __EMSCRIPTEN__
            // A page is never closed from inside: Esc goes back, as a phone's back key does.
            if (e.key.keysym.sym == SDLK_ESCAPE) keyboard_.back = true;
#else
            if (e.key.keysym.sym == SDLK_ESCAPE) open = false;
#endif
            if (e.key.keysym.sym == SDLK_F3) debugView_ = !debugView_;
            if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
            if (e.key.keysym.sym == SDLK_BACKSPACE) ++keyboard_.backspaces;
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) keyboard_.enter = true;
            // Ctrl+V types what is on the clipboard (a code copied from a sign-in page).
            if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
                if (char* pasted = SDL_GetClipboardText()) {
                    keyboard_.typed += pasted;
                    // SDL allocates the clipboard text and the caller has to free it with
                    // SDL_free.
                    SDL_free(pasted);
                }
            }
            break;
        case SDL_TEXTINPUT: keyboard_.typed += e.text.text; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; taking them here would count
            // each touch twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                p.down = p.held = true;
                p.screen = toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                p.up = true;
                p.held = false;
                p.screen = toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                p.screen = toFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger that goes down while no finger is the pointer becomes it, until it lifts;
            // others are ignored.
            if (e.type == SDL_FINGERDOWN && fingerId_ < 0) fingerId_ = e.tfinger.fingerId;
            if (e.tfinger.fingerId != fingerId_) break;
            p.screen = touchToFrame(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) p.down = p.held = true;
            if (e.type == SDL_FINGERUP) {
                p.up = true;
                p.held = false;
                // Only a new touch can take over the pointer; a finger already resting on the
                // screen is not promoted.
                fingerId_ = -1;
            }
            break;
        }
        default: break;
        }
    }
    // Closing does not cut the loop short: the remaining events are still read.
    return open;
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
    return;  // the browser paces the frames itself
#endif
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
    // If 4 ms have passed, 12.67 ms remain and the delay is 12, cut to whole milliseconds. When
    // vsync already used up the frame, less than half a millisecond is left and the wait is
    // skipped.
    if (spent < kFrameSeconds - 0.0005) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    // Read again after the wait, so the next frame's time includes its event handling and drawing
    // but not this delay.
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace kv
