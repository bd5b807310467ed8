#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace kv {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void saysNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

// Linux's sound library prints its own complaints on stderr (eight lines of
// them when there is no sound card), over the one line the game gives. It is
// the library SDL loads for its ALSA driver: loaded here first, told to keep
// quiet, and kept loaded so the setting lasts.
void quietenTheSoundLibrary() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    static bool done = false;
    if (done) return;
    done = true;
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&saysNothing);
#endif
}

} // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

void SdlAudioDevice::callback(void* userdata, std::uint8_t* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    const int frames = bytes / int(2 * sizeof(float));
    mixer->mix(reinterpret_cast<float*>(stream), frames);
    const int rendered = frames * int(2 * sizeof(float));
    if (rendered < bytes) std::memset(stream + rendered, 0, std::size_t(bytes - rendered));
}

bool SdlAudioDevice::open(AudioMixer& mixer, std::string& error) {
    close();
    quietenTheSoundLibrary();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("audio init failed: ") + SDL_GetError();
            return false;
        }
        ownsSubsystem_ = true;
    }
    // The dummy and disk drivers pull the callback on a timer of their own:
    // nobody hears it and headless play state would run on wall-clock time, so
    // they count as no device.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        error = std::string("no audio output (driver: ") + (driver ? driver : "none") + ")";
        close();
        return false;
    }

    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512; // about 12 ms: effects answer taps promptly
    want.callback = &SdlAudioDevice::callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = std::string("cannot open audio device: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for a running callback to return
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

} // namespace kv
