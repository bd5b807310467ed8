#include "scenes/BossSceneKit.h"
#include "audio/CancionesScript.h"
#include "audio/PlaybackChannel.h"
#include "content/Palette.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"

void BossSceneKit::playBossSong(kv::Runtime& rt, const std::string& song) {
    auto* picker = rt.findComponent<CancionesScript>();
    if (!picker) return;
    for (auto& s : picker->canciones)
        if (PlaybackChannel* c = s.get()) c->object().destroy();
    picker->canciones.clear();
    auto& channel = rt.create(song, &picker->object()).add<PlaybackChannel>();
    channel.setClip(kv::Runtime::songs().music(song));
    channel.setLoop(true);
    picker->canciones.push_back(channel.ref<PlaybackChannel>());
}

kv::Object& BossSceneKit::addBossBar(kv::Runtime& rt, kv::Object& canvas, const std::string& fillName,
                                     const std::string& bossName) {
    auto& track = kit::node(rt, kBarTrack, canvas, {0.5f, 1}, {760, 34}, {0, -200});
    kit::framed(track, Palette::buttonFill, Palette::Ui::bossTrackRim, 17, 3);
    auto& bar = kit::fill(rt, fillName, track, 5).add<kv::Image>();
    bar.color = Palette::Health::healthy;
    bar.cornerRadius = 12;
    bar.glowColor = Palette::white.withAlpha(0.12f);
    bar.glowWidth = 8;
    kit::text(rt, kBarName, track, {0.5f, 0.5f}, {700, 34}, {}, bossName, 28, Palette::text, true);
    return track;
}

kv::Object& BossSceneKit::addCaption(kv::Runtime& rt, kv::Object& canvas, const std::string& text) {
    auto& caption = kit::node(rt, kCaption, canvas, {0.5f, 0.5f}, {960, 420}, {0, 260});
    auto& back = kit::panel(caption, 36);
    back.rimColor = Palette::danger;
    back.glowColor = Palette::danger.withAlpha(0.35f);
    kit::text(rt, "Titulo", caption, {0.5f, 1}, {900, 120}, {0, -90}, "WARNING", TextSize::title, Palette::danger, true);
    kit::text(rt, "Texto", caption, {0.5f, 0}, {860, 230}, {0, 130}, text);
    caption.setActive(false);
    return caption;
}
