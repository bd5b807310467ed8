#pragma once
// The named-music player: one object that survives scene changes, keeps a list
// of named music entries and starts "menuMusic" again every 21 seconds. It
// does not follow the music volume setting.
#include <string>
#include <vector>
#include "audio/SoundMusic.h"
#include "platform/core/Component.h"

class NamedMusicPlayer : public kv::Component {
public:
    static constexpr double kMenuMusicPeriod = 21.0;  // seconds between starts, whatever the clip's length

    // The live player of one game, in its GameState.
    static kv::Ref<NamedMusicPlayer>& instanceM(kv::Runtime& rt);

    std::vector<SoundMusic> soundsM;

    void awake() override;
    void start() override;

    void PlayNamed(const std::string& name);
    void PauseNamed(const std::string& name);
    void ResumeNamed(const std::string& name);
    void PlayMenuMusic();
    // Makes the channels and starts the repetition of "menuMusic".
    void MusicPlayer();
    // For a button: ends the repetition and pauses "menuMusic".
    void StopAndCancelMusicInvoke();


private:
    SoundMusic* entry(const std::string& name);
};
