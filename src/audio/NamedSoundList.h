#pragma once
// What the effect player and the named-music player share: one child object
// and channel per entry, named "Sound_<index>_<name>", made once at start-up;
// lookups walk the list and take the first exact match.
#include <string>
#include <vector>
#include "audio/PlaybackChannel.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

struct NamedSoundList {
    static std::string channelName(std::size_t index, const std::string& name) {
        return "Sound_" + std::to_string(index) + "_" + name;
    }

    // nameOf(entry) gives the entry's name; entry.SetSource(channel) keeps the channel.
    template <class Entry, class NameOf>
    static void createChannels(kv::Object& owner, std::vector<Entry>& entries, NameOf nameOf) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            kv::Object& child = owner.runtime().create(channelName(i, nameOf(entries[i])), &owner);
            entries[i].SetSource(child.add<PlaybackChannel>());
        }
    }

    // The first entry with this exact name; logs and gives nullptr when there is none.
    template <class Entry, class NameOf>
    static Entry* find(std::vector<Entry>& entries, const std::string& name, NameOf nameOf) {
        for (auto& e : entries)
            if (nameOf(e) == name) return &e;
        kv::Log::info("No Sound con nombre" + name);
        return nullptr;
    }
};
