#include "scenes/BossSceneKit.h"
#include "audio/SongPicker.h"
#include "audio/PlaybackChannel.h"
#include "content/Palette.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

void BossSceneKit::playBossSong(kv::Runtime& rt, const std::string& song) {
    auto* picker = rt.findComponent<SongPicker>();
    if (!picker) return;
    for (auto& s : picker->sceneSongs)
        if (PlaybackChannel* c = s.get()) c->object().destroy();
    picker->sceneSongs.clear();
    auto& channel = rt.create(song, &picker->object()).add<PlaybackChannel>();
    channel.setClip(kv::Runtime::songs().music(song));
    channel.setLoop(true);
    picker->sceneSongs.push_back(channel.ref<PlaybackChannel>());
}

// Its own row under the planet's health bar, clear of the pause button, in
// the boss's violet shades; the boss's name sits inside the track, so the
// top bars end high enough for every boss to fight below them.
constexpr float kBarFromTop = 196;
constexpr kv::Vec2 kBarSize{820, 44};
constexpr float kNameSize = 28;

// The warning sits over the open field between the planet and the control
// row, where it hides neither the boss coming down from the top nor the planet.
constexpr kv::Vec2 kCaptionSize{960, 330};
constexpr float kCaptionBelowCentre = 372;
constexpr float kWarningSize = 60;
constexpr float kCaptionTextSize = 38;

kv::Object& BossSceneKit::addBossBar(kv::Runtime& rt, kv::Object& canvas, const std::string& fillName,
                                     const std::string& bossName) {
    auto& track = kit::node(rt, kBarTrack, canvas, {0.5f, 1}, kBarSize, {0, -kBarFromTop});
    kit::framed(track, Palette::Health::barTrack, Palette::Ui::bossTrackRim, 8, 3);
    auto& bar = kit::fill(rt, fillName, track, 5).add<kv::Image>();
    bar.color = Palette::Health::bossFull;
    bar.cornerRadius = 5;
    bar.glowColor = Palette::Health::bossFull.withAlpha(0.35f);
    bar.glowWidth = 10;
    kit::text(rt, kBarName, track, {0.5f, 0.5f}, {kBarSize.x - 40, kBarSize.y}, {0, 0}, bossName, kNameSize,
              Palette::text, true);
    return track;
}

kv::Object& BossSceneKit::addCaption(kv::Runtime& rt, kv::Object& canvas, const std::string& text) {
    auto& caption = kit::node(rt, kCaption, canvas, {0.5f, 0.5f}, kCaptionSize, {0, -kCaptionBelowCentre});
    auto& back = kit::panel(caption, 30);
    back.rimColor = Palette::danger;
    back.glowColor = Palette::danger.withAlpha(0.35f);
    kit::text(rt, "Titulo", caption, {0.5f, 1}, {900, 70}, {0, -50}, "WARNING", kWarningSize, Palette::danger, true);
    kit::text(rt, "Texto", caption, {0.5f, 0}, {880, 220}, {0, 130}, text, kCaptionTextSize);
    caption.setActive(false);
    return caption;
}
