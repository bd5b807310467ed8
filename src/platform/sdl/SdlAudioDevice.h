#pragma once
#include <cstdint>
#include <string>

namespace kv {

class AudioMixer;

// The sound card, fed by an AudioMixer from SDL's audio thread (44100 Hz,
// stereo, float). When no real output can be opened, open() says why and the
// caller keeps the mixer going headless with advance().
class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The mixer must outlive the open device (close() or destruction).
    bool open(AudioMixer& mixer, std::string& error);
    void close();
    bool isOpen() const { return device_ != 0; }

private:
    static void callback(void* userdata, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

} // namespace kv
