/*
 * Builds the effect and music lists from the synthesiser and the song library, then creates the
 * three objects that carry the players. The songs are prepared first, because the music list and
 * the looping channel then fetch them by name.
 */
#include "audio/SoundPlayers.h"
#include "audio/NamedMusicPlayer.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/PlaybackChannel.h"
#include "audio/MenuMusicPlayer.h"
#include "content/Tags.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

std::vector<SoundFX> SoundPlayers::EffectList() {
    auto& synth = kv::Runtime::effects();
    std::vector<SoundFX> list;
    // The entries have no channel yet; the player that receives the list makes the channels when
    // it awakes.
    for (const auto& name : synth.effectNames()) {
        SoundFX fx;
        fx.nameFX = name;
        fx.clipFX = synth.effect(name);
        list.push_back(std::move(fx));
    }
    return list;
}

std::vector<SoundMusic> SoundPlayers::MusicList(const std::vector<std::string>& names) {
    auto& songs = kv::Runtime::songs();
    std::vector<SoundMusic> list;
    for (const auto& name : names) {
        SoundMusic m;
        m.nameM = name;
        m.clipM = songs.music(name);
        // A missing song is only logged: its entry stays, so the list keeps one entry per name in
        // the order given.
        if (!m.clipM) kv::Log::error("no music named " + name);
        list.push_back(std::move(m));
    }
    return list;
}

void SoundPlayers::AddToScene(kv::Runtime& rt, const Options& options) {
    // The songs are made side by side, before the players take them one by one.
    std::vector<std::string> songs = options.namedMusic;
    // With the default options this puts "menuMusic" in the list twice.
    songs.push_back(options.music);
    kv::Runtime::songs().prepare(songs);
    rt.create("FXManager0").add<SoundEffectPlayer>(EffectList());
    rt.create("AudioManager0").add<NamedMusicPlayer>().soundsM = MusicList(options.namedMusic);

    kv::Object& music = rt.create(tag::MusicPlayer);
    music.tag = tag::MusicPlayer;
    // The channel has to be on the object before MenuMusicPlayer is added.
    auto& channel = music.add<PlaybackChannel>();
    channel.setClip(kv::Runtime::songs().music(options.music));
    channel.setLoop(true);
    music.add<MenuMusicPlayer>();  // takes the object's own channel
}
