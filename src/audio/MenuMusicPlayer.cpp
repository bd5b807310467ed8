/*
 * Keeps one music channel going across scenes. awake() readies the channel and claims the live
 * slot in the game's state; start() and update() act only for the player that holds the slot, so a
 * copy stays silent until it is gone. update() leaves the volume and the change of song to
 * MusicDirector, and a paused song changes only in UnPauseMusic().
 */
#include "audio/MenuMusicPlayer.h"
#include "audio/MusicDirector.h"
#include "audio/SoundSettings.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"

void MenuMusicPlayer::awake() {
    if (!Music)
        if (auto* own = object().get<PlaybackChannel>()) Music = own->ref<PlaybackChannel>();
    auto& prefs = runtime().prefs();
    SoundSettings::ensureMusicVolume(prefs);
    if (PlaybackChannel* ch = Music.get()) {
        MusicDirector::fades(*ch);
        ch->setVolume(SoundSettings::musicVolume(prefs));
        // The spread only lowers the pitch: a randomPitchM of 0.2 gives 0.9 to 1 times pitchM, and
        // 0 gives pitchM itself.
        ch->setPitch(pitchM * (1 + kv::Random::range(-randomPitchM / 2, 0.f)));
    }
    object().dontDestroyOnLoad();
    kv::Ref<MenuMusicPlayer>& live = instanceM(runtime());
    // A filled slot means an earlier player is alive, so the copy must leave the slot as it is.
    if (live) {
        object().destroy();
        return;
    }
    live = ref<MenuMusicPlayer>();
}

void MenuMusicPlayer::start() {
    if (!live()) return;
    PlaybackChannel* ch = Music.get();
    if (!ch) return;
    if (auto own = songOfThisScreen(); own && own != ch->clip()) ch->setClip(own);
    ch->Play();
}

void MenuMusicPlayer::update() {
    if (!live()) return;
    PlaybackChannel* ch = Music.get();
    if (!ch) return;
    MusicDirector::follow(runtime(), *ch);
    // A screen with a song of its own: the player crosses into it (a held song waits for its resume).
    if (ch->isPlaying()) MusicDirector::crossTo(*ch, songOfThisScreen());
}

std::shared_ptr<const kv::AudioClip> MenuMusicPlayer::songOfThisScreen() {
    // Only the screens' own songs give way to each other; a song set in the scene stays.
    PlaybackChannel* ch = Music.get();
    const auto current = ch ? ch->clip() : nullptr;
    if (!current || (current->name() != MusicDirector::songOfScreen(scene::WorldMap) &&
                     current->name() != MusicDirector::songOfScreen(scene::MainMenu)))
        return nullptr;
    const std::string name = MusicDirector::songOfScreen(runtime().activeScene());
    // The test is on the key, not the clip, so a name that gives no song is also looked up just
    // once.
    if (!ownSongs_.count(name)) ownSongs_[name] = kv::Runtime::songs().music(name);  // at the scene's start, once
    return ownSongs_[name];
}

void MenuMusicPlayer::PauseMusic() {
    if (PlaybackChannel* ch = Music.get()) ch->Pause();
}

void MenuMusicPlayer::UnPauseMusic() {
    PlaybackChannel* ch = Music.get();
    if (!ch) return;
    auto own = songOfThisScreen();
    // A song set in the scene makes songOfThisScreen() return null, so it takes the other branch
    // and goes on where it paused.
    if (ch->isPaused() && own && own != ch->clip()) {
        ch->setClip(own);  // another screen's song: this one's from its start
        ch->setLoop(true);
        ch->Play();
    } else {
        ch->UnPause();
    }
}

MenuMusicPlayer* MenuMusicPlayer::Find(kv::Runtime& rt) {
    // The slot is empty until a player's awake() has run; the tag covers that case.
    if (auto* p = instanceM(rt).get()) return p;
    kv::Object* o = rt.findWithTag(tag::MusicPlayer);
    return o ? o->get<MenuMusicPlayer>() : nullptr;
}

namespace {
struct LiveMusic {
    kv::Ref<MenuMusicPlayer> player;
};
}  // namespace

kv::Ref<MenuMusicPlayer>& MenuMusicPlayer::instanceM(kv::Runtime& rt) { return gameState(rt).part<LiveMusic>().player; }
