/*
 * Builds the intro in one pass and leaves the logo screen as the only screen switched on; the sky,
 * the stars, the story screen and the panels inside it are made ready but inactive. assemble
 * creates the IntroScript before any button, because the notice and page builders bind their
 * buttons straight to its methods. References to the finished objects are stored in the script's
 * fields, which is how it reaches them later. The file-local helpers each build one kind of piece:
 * the particles, a notice with its accept button, or a story page.
 */
#include "scenes/IntroScene.h"
#include <string>
#include "audio/MusicDirector.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/TypewriterText.h"
#include "audio/PlaybackChannel.h"
#include "audio/SoundPlayers.h"
#include "content/Palette.h"
#include "meta/IntroScript.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPicture.h"
#include "scenes/StoryArt.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/Widgets.h"

using kv::Vec2;

namespace {

constexpr kv::Color kStoryNebula = Palette::Earth::nebula;

// Adjacent literals are joined into one string, so each piece but the last ends with a space to
// keep the words apart.
const char* const kTerms =
    "Korvalis is made to be played and enjoyed. Play it fair: do not copy, resell or tamper with the game. "
    "Your progress is kept on this device, and in your online account if you choose to make one. "
    "The game comes as it is; we keep improving it and features may change. "
    "By tapping ACCEPT you agree to these terms.";
const char* const kPrivacy =
    "The game keeps what it needs and nothing more: your progress and your settings, on this device. "
    "Only if you create an account does our game server keep your e-mail, your progress and your "
    "leaderboard name, to keep your save safe and to rank your score. We never sell your data, and you "
    "can delete your online game data from the account panel at any time.";
// Indexed by page. A seventh string would not compile with six pages, but a missing one would,
// leaving a null pointer for that page's text.
const char* const kStory[StoryArt::kPages] = {
    "Year 2318. Earth turns quietly in the dark, blue and busy. Far beyond the last planet, something has "
    "started to move.",
    "A storm of rock is falling inward: asteroids, debris and crystal shards, hurled at the planets by a force "
    "no one can see.",
    "Korvalis Station wakes up. Its defence grid breaks any rock you point at: one touch, one hit. Every rock "
    "you stop is a city saved.",
    "Satellites fire guided missiles, shields take the blows, and the HexaCannon cuts through anything in its "
    "path with a violet beam.",
    "The storm does not stop at Earth. The Moon, Mars, Callisto, Kepler-186f and Gliese 581d will all need a "
    "defender.",
    "At the heart of every storm waits a guardian. Clear the waves, break the guardians, keep the planets alive. "
    "Ready, commander?",
};

// Slow drifting stars: even the fastest and longest lived moves only 0.25 x 6 = 1.5 units, little
// beside the emitting radius of 9.
void starParticles(kv::Object& o) {
    auto& s = o.add<kv::ParticleSystem>().settings;
    s.rate = 9;
    s.emitRadius = 9;
    s.directionDeg = -90;
    s.spreadDeg = 40;
    s.lifetimeMin = 3;
    s.lifetimeMax = 6;
    s.speedMin = 0.05f;
    s.speedMax = 0.25f;
    s.sizeMin = 0.05f;
    s.sizeMax = 0.14f;
    s.startColor = Palette::Space::introStar;
    // Alpha climbs from 0 to 0.9 over the first 30% of a star's life and falls back to 0 at its
    // end, so stars fade in and out instead of popping.
    s.colorOverLife = {{0, Palette::white.withAlpha(0)}, {0.3f, Palette::white.withAlpha(0.9f)}, {1, Palette::white.withAlpha(0)}};
    // Starts with stars already spread about, so the sky is not empty when the object is switched
    // on.
    s.prewarm = true;
    s.unscaledTime = true;
}

// A modal notice with a text and an accept button.
kv::Object& notice(kv::Runtime& rt, kv::Object& parent, const std::string& name, const std::string& title,
                   const std::string& body, const std::string& buttonName, IntroScript& intro,
                   void (IntroScript::*handler)()) {
    // The modal gives back its outer layer, while the text and button belong on the panel inside
    // it. Hiding and returning the layer means one switch covers the whole notice.
    auto& layer = kit::modal(rt, name, parent, {920, 1240}, title);
    auto& box = kit::panelOf(layer);
    auto& t = kit::text(rt, "Body", box, {0.5f, 0.5f}, {800, 760}, {0, 40}, body, TextSize::body,
                        Palette::text, false, kv::Text::Align::Left);
    t.lineSpacing = 1.2f;
    auto& b = kit::button(rt, buttonName, box, "ACCEPT", Palette::success, {0.5f, 0}, {0, 150}, {560, 150});
    b.pulse = true;
    // The handler is a member pointer supplied by the caller, which lets the terms and privacy
    // notices share this builder and still answer to different methods.
    kit::bind(b, intro, handler);
    layer.setActive(false);
    return layer;
}

// Builds one full-size page. The index counts from 0 and picks the text, the picture and the
// button's handler, while names and the chapter line count from 1: index 2 gives Page3 and
// "CHAPTER 3 OF 6".
kv::Object& storyPage(kv::Runtime& rt, kv::Object& group, int index, IntroScript& intro) {
    auto& page = kit::fill(rt, "Page" + std::to_string(index + 1), group);
    kit::text(rt, "Chapter", page, {0.5f, 1}, {900, 70}, {0, -250},
              "CHAPTER " + std::to_string(index + 1) + " OF " + std::to_string(StoryArt::kPages), TextSize::small,
              Palette::textSecondary, true);
    auto& picture = kit::node(rt, "Picture", page, {0.5f, 0.5f}, {980, 610}, {0, 330});
    StoryArt::page(picture.add<kv::UiPicture>(), index);
    auto& words = kit::text(rt, "Text", page, {0.5f, 0.5f}, {900, 460}, {0, -230}, kStory[index], 50, Palette::text);
    words.lineSpacing = 1.25f;
    // The typewriter goes on the text's own object, once the words are already set.
    words.object().add<TypewriterText>();

    // Where the reader is: one dot per page.
    for (int d = 0; d < StoryArt::kPages; ++d) {
        // Centres the row: 2.5 is the middle of indexes 0 to 5, so the dots run from -115 to 115
        // in steps of 46. With another number of pages the 2.5 has to change too, or the row sits
        // off centre.
        auto& dot = kit::node(rt, "Dot" + std::to_string(d + 1), page, {0.5f, 0}, {22, 22},
                              {(static_cast<float>(d) - 2.5f) * 46.f, 420});
        auto& img = dot.add<kv::Image>();
        img.look = kv::Image::Look::Ellipse;
        img.color = d == index ? Palette::primary : Palette::locked;
        if (d == index) {
            img.glowColor = Palette::primary.withAlpha(0.6f);
            img.glowWidth = 10;
        }
    }

    // True for index 5 of six pages. It turns the button into a green, pulsing PLAY named
    // StoryPlayButton; the earlier ones are NEXT, named OkButton1 to OkButton5.
    const bool last = index + 1 == StoryArt::kPages;
    auto& next = kit::button(rt, last ? "StoryPlayButton" : "OkButton" + std::to_string(index + 1), page,
                             last ? "PLAY" : "NEXT", last ? Palette::success : Palette::primary, {0.5f, 0}, {0, 240},
                             {600, 160});
    next.pulse = last;
    using Handler = void (IntroScript::*)();
    // One handler per page, in page order. The last entry is SkipButton, so PLAY on the final page
    // ends the story the same way as SKIP. The table's length comes from its entries, not from
    // kPages, so a new page needs an entry here or the lookup runs past the end.
    static constexpr Handler kNext[] = {&IntroScript::OkButton1, &IntroScript::OkButton2, &IntroScript::OkButton3,
                                        &IntroScript::OkButton4, &IntroScript::OkButton5, &IntroScript::SkipButton};
    kit::bind(next, intro, kNext[index]);
    // Only the first page starts active, so switching the group on shows page 1 alone.
    page.setActive(index == 0);
    return page;
}

}  // namespace

void IntroScene::assemble(kv::Runtime& rt) {
    // Only the effect player: the menu music starts with the main menu, the story has its own.
    rt.create("FXManager0").add<SoundEffectPlayer>(SoundPlayers::EffectList());

    auto& sky = kit::sky(rt, kStoryNebula, 21);
    // Off from the start, like the particles below: the logo screen comes first, on its own plain
    // colour.
    sky.setActive(false);
    auto& particles = rt.create("StarParticles");
    particles.setPosition({0, 0, 30});
    starParticles(particles);
    particles.setActive(false);
    auto& music = rt.create("StoryMusic");
    // The channel gets its clip, loop and fade here, but no play call; it is handed to the script
    // through storyMusic.
    auto& channel = music.add<PlaybackChannel>();
    channel.setClip(kv::Runtime::songs().music("storyMusic"));
    channel.setLoop(true);
    MusicDirector::fades(channel);  // the story's song crosses into the menu's

    // Must come before the pages, notices and skip button, which all take this script by reference
    // to bind their handlers.
    auto& intro = rt.create("IntroScript").add<IntroScript>();
    intro.starBackground = sky.ref();
    intro.starParticles = particles.ref();
    // Refers to the channel component itself, where the other fields take a reference to a whole
    // object.
    intro.storyMusic = channel.ref<PlaybackChannel>();

    auto& canvas = kit::canvas(rt, "IntroCanvas");

    auto& logoScreen = kit::fill(rt, "LogoScreen", canvas);
    logoScreen.add<kv::Image>().color = Palette::spaceTop;
    auto& logo = kit::node(rt, "Logo", logoScreen, {0.5f, 0.5f}, {440, 440}, {0, 140});
    StoryArt::studioLogo(logo.add<kv::UiPicture>());
    // Both caption lines hang under one node, so a single reference covers them. Their offsets are
    // half their heights: 110 at the top and 70 at the bottom leave a gap of 20 in the 200 high
    // box.
    auto& caption = kit::node(rt, "Caption", logoScreen, {0.5f, 0.5f}, {900, 200}, {0, -190});
    kit::text(rt, "Studio", caption, {0.5f, 1}, {900, 110}, {0, -55}, "KORVALIS TEAM", 72, Palette::text, true);
    kit::text(rt, "Presents", caption, {0.5f, 0}, {900, 70}, {0, 35}, "presents", TextSize::small,
              Palette::textSecondary);
    intro.logo = logo.ref();
    intro.caption = caption.ref();
    intro.logoScreen = logoScreen.ref();

    // Parent of the story group and both notices. Each of them has its own switch, but none can
    // show while this screen is off.
    auto& storyScreen = kit::fill(rt, "StoryScreen", canvas);
    intro.storyScreen = storyScreen.ref();
    auto& group = kit::fill(rt, "StoryGroup", storyScreen);
    intro.storyGroup = group.ref();
    // Stored in page order, so pages[0] is the page left active.
    for (int i = 0; i < StoryArt::kPages; ++i) intro.pages[i] = storyPage(rt, group, i, intro).ref();
    // Belongs to the group rather than to a page, so one button serves the whole story and hides
    // along with it.
    auto& skip = kit::button(rt, "SkipButton", group, "SKIP", Palette::textSecondary, {1, 1}, {-170, -120}, {260, 140},
                             TextSize::body);
    kit::bind(skip, intro, &IntroScript::SkipButton);
    // Kept off separately from the screen, so a notice can be shown without the story pages behind
    // it.
    group.setActive(false);

    // A child of the story screen, not of the group, because a notice inside the inactive group
    // could not appear.
    intro.termsPanel = notice(rt, storyScreen, "TermsPanel", "TERMS OF USE", kTerms, "ButtonAceptoTerms", intro,
                              &IntroScript::AcceptTerms)
                           .ref();
    intro.privacyPanel = notice(rt, storyScreen, "PrivacyPanel", "PRIVACY", kPrivacy, "ButtonAceptoPrivacy", intro,
                                &IntroScript::AcceptPrivacy)
                             .ref();
    // Switched off last, once everything inside is built and referenced, which leaves the logo
    // screen showing.
    storyScreen.setActive(false);
}
