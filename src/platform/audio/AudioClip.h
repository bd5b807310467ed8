#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kv {

// A sound held in memory as float samples at the mixer's rate: mono (an
// effect), or interleaved left and right (a song with width).
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    // An effect's priority (1 the least, 3 the most) says which effects give way
    // when several sound at once; 0 for what never gives way (songs).
    AudioClip(std::string name, std::vector<float> samples, bool stereo = false, int priority = 0)
        : name_(std::move(name)), samples_(std::move(samples)), stereo_(stereo), priority_(priority) {
        if (stereo_ && samples_.size() % 2) samples_.pop_back();
    }

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    bool stereo() const { return stereo_; }
    int priority() const { return priority_; }
    std::size_t frameCount() const { return stereo_ ? samples_.size() / 2 : samples_.size(); }
    double lengthSeconds() const { return double(frameCount()) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
    bool stereo_ = false;
    int priority_ = 0;
};

} // namespace kv
