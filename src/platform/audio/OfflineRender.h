#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace kv {

// The mixer's output taken down as fast as the game runs, in place of a sound
// card: after each frame, renderTo(the frame's end time) mixes exactly the
// samples the card would have played by then. The same frames give the same
// samples, whatever the machine.
class OfflineRender {
public:
    void renderTo(AudioMixer& mixer, double seconds) {
        const auto due = std::size_t(std::llround(seconds * AudioMixer::sampleRate()));
        if (due <= frames_) return;
        const std::size_t n = due - frames_;
        samples_.resize(2 * due);
        mixer.mix(samples_.data() + 2 * frames_, int(n));
        frames_ = due;
    }
    const std::vector<float>& stereo() const { return samples_; }

private:
    std::vector<float> samples_;
    std::size_t frames_ = 0;
};

} // namespace kv
