#pragma once
// A bare runtime with one empty scene, advanced frame by frame at 60 fps.
#include <gtest/gtest.h>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

class RuntimeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    RuntimeTest() {
        kv::Trace::get().setCapture(true);
        kv::Trace::get().clear();
        rt.registerScene(0, "Empty", [](kv::Runtime&) {});
        rt.loadSceneNow(0);
    }
    ~RuntimeTest() override {
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    kv::Runtime rt;
};
