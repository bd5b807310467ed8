#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kv {

// A mono sound held in memory as float samples at the mixer's rate.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size(); }
    double lengthSeconds() const { return double(samples_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

} // namespace kv
