#pragma once
// The song picker: plays one of the scene's songs, chosen at random when the
// scene starts, at the music volume (followed every frame). It holds the menu
// music while its scene lasts, so the level's song is the only one heard. A
// boss's song has a rising version, which takes over when the boss is below
// half its health.
#include <vector>
#include "audio/PlaybackChannel.h"
#include "platform/core/Component.h"

class SongPicker : public kv::Component {
public:
    std::vector<kv::Ref<PlaybackChannel>> sceneSongs;  // one song each, set in the scene
    kv::Ref<PlaybackChannel> chosenSong;                 // the one chosen

    void start() override;
    void update() override;
    // The chosen song gives way, on the beat, to its rising version, if it has one.
    void rise();

private:
    std::shared_ptr<const kv::AudioClip> rising_;  // made as the scene starts, not mid-fight
};
