/*
 * Opens the device on SDL's dummy driver and expects a refusal that names the driver. Closing
 * twice must be harmless, and the mixer must still run a clip to its end when advanced by hand.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SdlAudioDevice, WithoutARealOutputItSaysWhyAndStaysClosed) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    kv::AudioMixer mixer;
    kv::SdlAudioDevice device;
    std::string error;
    EXPECT_FALSE(device.open(mixer, error));
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(error.find("dummy"), std::string::npos) << error;
    device.close();
    device.close();

    // The mixer carries on headless.
    const kv::ChannelId id = mixer.createChannel();
    mixer.setClip(id, std::make_shared<const kv::AudioClip>("c", std::vector<float>(441, 0.1f)));
    mixer.play(id);
    // 441 samples last 10 ms at 44.1 kHz, so 11 ms passes the end.
    mixer.advance(0.011);
    EXPECT_FALSE(mixer.isPlaying(id));
}
