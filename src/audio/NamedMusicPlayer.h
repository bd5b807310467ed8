#pragma once
// The named-music player: one object that survives scene changes and keeps a
// list of named music entries, all at the music volume (followed every frame).
// It starts "menuMusic" again when it has ended, unless the menu song belongs
// to the music player tagged "Audio" or a level's song picker is in the scene:
// one song at a time, and no menu song over a level.
#include <string>
#include <vector>
#include "audio/SoundMusic.h"
#include "platform/core/Component.h"

class NamedMusicPlayer : public kv::Component {
public:
    // The live player of one game, in its GameState.
    static kv::Ref<NamedMusicPlayer>& instanceM(kv::Runtime& rt);

    std::vector<SoundMusic> soundsM;

    void awake() override;
    void start() override;
    void update() override;

    void PlayNamed(const std::string& name);
    void PauseNamed(const std::string& name);
    void ResumeNamed(const std::string& name);
    void PlayMenuMusic();
    // Makes the channels and starts the repetition of "menuMusic".
    void MusicPlayer();
    // For a button: ends the repetition and pauses "menuMusic".
    void StopAndCancelMusicInvoke();

private:
    bool live() const { return instanceM(runtime()).get() == this; }
    SoundMusic* entry(const std::string& name);
    bool repeating_ = false;
};
