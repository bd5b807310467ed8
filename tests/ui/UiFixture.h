#pragma once
// A runtime with one UI canvas, and a pointer moved in canvas units (the
// reference screen, y up, origin at its centre), one frame per move.
#include <gtest/gtest.h>
#include "platform/core/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

class UiTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    UiTest() {
        rt.registerScene(0, "Empty", [](kv::Runtime&) {});
        rt.loadSceneNow(0);
        canvas = &rt.create("Canvas");
        canvas->add<kv::UiCanvas>();
    }
    kv::Object& element(const char* name, kv::Vec2 size, kv::Vec2 at = {}, kv::Object* parent = nullptr) {
        auto& o = rt.create(name, parent ? parent : canvas);
        kv::UiRect::of(o).withSize(size).at(at);
        return o;
    }
    // The camera's screen is the reference size, so canvas units map one to one.
    static kv::Vec2 screen(kv::Vec2 c) { return {540 + c.x, 960 - c.y}; }
    void frame(bool down, bool held, bool up, kv::Vec2 at) {
        rt.setPointer({down, held, up, screen(at)});
        rt.frame(kFrame);
    }
    void press(kv::Vec2 at) { frame(true, true, false, at); }
    void drag(kv::Vec2 at) { frame(false, true, false, at); }
    void release(kv::Vec2 at) { frame(false, false, true, at); }
    void idle() { frame(false, false, false, rt.pointer().screen * 0 + screen({2000, 2000})); }

    kv::Runtime rt;
    kv::Object* canvas = nullptr;
};
