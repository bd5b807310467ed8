#pragma once
// A bare runtime with one empty scene, advanced frame by frame at 60 fps.
#include <gtest/gtest.h>
#include "support/FrameDrivenTest.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

class RuntimeTest : public FrameDrivenTest {
protected:
    RuntimeTest() {
        captureTrace();
        rt.registerScene(0, "Empty", [](kv::Runtime&) {});
        rt.loadSceneNow(0);
    }
};
