#pragma once
// A headless runtime at 60 fps with the sound players' process-wide values
// back at their start, the trace captured and the desktop vibration service.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "audio/NamedMusicPlayer.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/MenuMusicPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/Vibration.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

class AudioGameTest : protected FreshGameState, public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AudioGameTest() {
        newGame(rt);
        kv::Vibration::install(nullptr);
        kv::Trace::get().setCapture(true);
        kv::Trace::get().clear();
    }
    ~AudioGameTest() override {
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    // A tone clip of a given length, so tests need not synthesise anything.
    static std::shared_ptr<const kv::AudioClip> clip(const std::string& name, double secondsLong = 1.0) {
        return std::make_shared<const kv::AudioClip>(
            name, std::vector<float>(static_cast<std::size_t>(secondsLong * kv::AudioClip::kSampleRate), 0.25f));
    }

    std::vector<std::string> traced(const std::string& ev, const char* field) const {
        std::vector<std::string> out;
        for (auto& e : kv::Trace::get().ofKind(ev)) out.push_back(e.str(field));
        return out;
    }

    kv::Runtime rt;
};
