#pragma once
// The base of fixtures that drive one runtime frame by frame at 60 fps with the
// trace captured in memory.
#include <gtest/gtest.h>
#include <functional>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

class FrameDrivenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ~FrameDrivenTest() override {
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
    }
    // From here on every trace event is kept for the test to read.
    static void captureTrace() {
        kv::Trace::get().clear();
        kv::Trace::get().setCapture(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Runs frames until `done` holds, at most `limit` seconds; false if it never did.
    bool runUntil(const std::function<bool()>& done, double limit = 60) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            rt.frame(kFrame);
        }
        return done();
    }

    kv::Runtime rt;
};
