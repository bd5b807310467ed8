#pragma once
// The portrait game window on SDL2: a resizable window whose frame is
// letterboxed to 9:16, F11 for full screen, F3 for the collider view, the
// mouse or the first finger as the one pointer, and 60 frames per second
// (vsync, or a wait when the driver has none).
#include <cstdint>
#include <memory>
#include <string>
#include "platform/core/Input.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/PixelRect.h"

struct SDL_Window;
struct SDL_Renderer;

namespace kv {

class Renderer;
class SdlRenderer;

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool open(const std::string& title, int width, int height, std::string& error);
    // Reads the queued events into the pointer state (pixels of the portrait
    // frame, origin its top-left); false once the window is closed.
    bool pollEvents(PointerState& pointer);
    // Typed text and editing keys of the events read by the last pollEvents.
    const KeyboardState& keyboard() const { return keyboard_; }
    Renderer& renderer();
    Vec2 drawableSize() const;
    // Where the portrait frame sits in the drawable area.
    PixelRect viewport() const;
    // Shows the frame and waits out the rest of a 60th of a second if vsync did not.
    void present();
    bool debugViewToggled() const { return debugView_; }
    // The SDL driver drawing the window ("opengl", "software", ...).
    // The video driver the window was opened on ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;
    std::string rendererName() const;
    void toggleFullscreen();
    // The picture the desktop shows for the window (its task bar, its switcher).
    void setIcon(const PixelBuffer& picture);
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The window's size in points when it is not full screen (what to reopen it at).
    PixelRect windowedSize() const { return {0, 0, windowedW_, windowedH_}; }

private:
    KeyboardState keyboard_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawing_;
    bool debugView_ = false;
    bool fullscreen_ = false;
    int windowedW_ = 0, windowedH_ = 0;
    std::int64_t fingerId_ = -1;  // the finger that is the pointer, while it is down
    std::uint64_t lastPresent_ = 0;
};

}  // namespace kv
