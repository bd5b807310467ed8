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
    AudioClip(std::string name, std::vector<float> samples, bool stereo = false)
        : name_(std::move(name)), samples_(std::move(samples)), stereo_(stereo) {
        if (stereo_ && samples_.size() % 2) samples_.pop_back();
    }

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    bool stereo() const { return stereo_; }
    std::size_t frameCount() const { return stereo_ ? samples_.size() / 2 : samples_.size(); }
    double lengthSeconds() const { return double(frameCount()) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
    bool stereo_ = false;
};

} // namespace kv
