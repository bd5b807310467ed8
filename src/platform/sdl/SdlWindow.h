#pragma once
// The portrait game window on SDL2: pointer input from the mouse or the first
// finger, and a canvas the debug view draws on.
#include <memory>
#include <string>
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/render/Canvas.h"

struct SDL_Window;
struct SDL_Renderer;

namespace kv {

class SdlWindow : public Canvas {
public:
    ~SdlWindow() override;
    // A window of the given size in pixels (portrait 9:16 by default).
    bool open(const std::string& title, int width, int height, std::string& error);
    // Reads the queued events into the pointer state; false once the window closes.
    bool pollEvents(PointerState& pointer);
    Vec2 drawableSize() const;
    void setCamera(const Camera& c) { camera_ = c; }
    void present();
    bool saveScreenshot(const std::string& path, std::string& error);
    bool debugViewToggled() const { return debugView_; }

    void clear(Color c) override;
    void line(Vec2 a, Vec2 b, Color c) override;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Camera camera_;
    bool debugView_ = true;
    bool pointerHeld_ = false;
};

}  // namespace kv
