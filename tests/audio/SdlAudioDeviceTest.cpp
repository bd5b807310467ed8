/*
 * Tries to open the SDL output under a driver forced through SDL_AUDIODRIVER, once with the dummy
 * driver and once with ALSA. Opening must fail with a reason in the error text, and the mixer must
 * work without a device. Both tests leave the variable at "dummy" for whatever runs later in the
 * process.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

TEST(SdlAudioDevice, WithoutARealOutputItSaysWhyAndStaysClosed) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    kv::AudioMixer mixer;
    kv::SdlAudioDevice device;
    std::string error;
    EXPECT_FALSE(device.open(mixer, error));
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(error.find("dummy"), std::string::npos) << error;
    // Closing must be harmless on a device that never opened, and when repeated.
    device.close();
    device.close();

    // The mixer carries on headless.
    const kv::ChannelId id = mixer.createChannel();
    // At 44.1 kHz, 441 samples last 10 ms, so advancing by 11 ms runs past the end.
    mixer.setClip(id, std::make_shared<const kv::AudioClip>("c", std::vector<float>(441, 0.1f)));
    mixer.play(id);
    mixer.advance(0.011);
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(SdlAudioDevice, AMissingSoundCardLeavesTheSoundLibrarysOwnComplaintsOffStderr) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    // stderr into a file while the device is tried.
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    // Flushed before the switch so earlier text does not land in the capture, and again before
    // switching back so late text does.
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(::fileno(caught), 2);
    kv::AudioMixer mixer;
    kv::SdlAudioDevice device;
    std::string error;
    const bool opened = device.open(mixer, error);
    device.close();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::rewind(caught);
    std::string printed;
    for (int c; (c = std::fgetc(caught)) != EOF;) printed += char(c);
    std::fclose(caught);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The skip returns from the test, so it has to come after stderr and the driver variable are
    // restored.
    if (opened) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}
