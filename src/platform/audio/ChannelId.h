#pragma once
#include <cstdint>

namespace kv {

// Names one channel of an AudioMixer. The generation makes an id that outlived
// releaseChannel() harmless instead of steering whoever got the slot next.
struct ChannelId {
    int slot = -1;
    std::uint32_t generation = 0;

    bool valid() const { return slot >= 0; }
    bool operator==(const ChannelId&) const = default;
};

} // namespace kv
