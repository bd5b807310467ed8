// A finger on a window wider than the portrait frame: SDL hands the touch over relative
// to the frame as drawn, and the pointer must land on the same spot of the frame as a
// mouse click there does.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "platform/core/Input.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

void push(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;  // normalised to the window, as the platform reports it
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST(WindowTouch, AFingerLandsWhereTheMouseDoesInALetterboxedFrame) {
    kv::SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.open("touch", 1000, 900, error)) << error;
    const kv::PixelRect frame = window.viewport();
    ASSERT_GT(frame.x, 0) << "the frame is letterboxed in a landscape window";
    window.renderer().setViewport(frame);  // as every drawn frame leaves it
    kv::PointerState p;
    window.pollEvents(p);

    // 30 % across and 40 % down the window, in window points.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.which = 0;
    click.button.x = 300;
    click.button.y = 360;
    SDL_PushEvent(&click);
    window.pollEvents(p);
    const kv::Vec2 byMouse = p.screen;
    click.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&click);
    window.pollEvents(p);

    push(SDL_FINGERDOWN, 0.3f, 0.4f);
    window.pollEvents(p);
    EXPECT_TRUE(p.down && p.held);
    EXPECT_NEAR(p.screen.x, byMouse.x, 1.5f);
    EXPECT_NEAR(p.screen.y, byMouse.y, 1.5f);
    // A second finger is not the pointer; the first one's lift is.
    SDL_Event other{};
    other.type = SDL_FINGERDOWN;
    other.tfinger.touchId = 1;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    other.tfinger.y = 0.9f;
    SDL_PushEvent(&other);
    window.pollEvents(p);
    EXPECT_NEAR(p.screen.x, byMouse.x, 1.5f);
    push(SDL_FINGERUP, 0.3f, 0.4f);
    window.pollEvents(p);
    EXPECT_TRUE(p.up);
    EXPECT_FALSE(p.held);
}

}  // namespace
