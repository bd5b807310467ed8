/*
 * Builds the whole ad screen in code and runs it until it ends. open() creates the objects, fills
 * in the panel component and returns the root. start() then launches the countdown routine, while
 * update() drains the ring on its own clock for smooth movement. Both the end of the countdown and
 * the skip button lead to close(), which takes the panel down and reports the result through the
 * callback given to open().
 */
#include "platform/ads/HouseAdPanel.h"
#include <string>
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "content/Palette.h"  // the game look moves out with the ad copy
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace kv {

namespace {
// Replaces the alpha rather than multiplying it, so a colour's own transparency is lost.
Color faded(Color c, float a) { return {c.r, c.g, c.b, a}; }

Object& element(Runtime& rt, Object& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    Object& o = rt.create(name, &parent);
    UiRect::of(o).anchor(anchor).withSize(size).at(offset);
    return o;
}

// Returns the text component so that a caller can set further properties, such as bold, or reach
// its object.
Text& label(Runtime& rt, Object& parent, const char* name, const std::string& text, float size, Color colour,
            Vec2 anchor, Vec2 box, Vec2 offset) {
    Object& o = element(rt, parent, name, anchor, box, offset);
    auto& t = o.add<Text>();
    t.text = text;
    t.size = size;
    t.color = colour;
    return t;
}

// The break goes before each line once there is some text, so "a" and "b" give "a\nb" with no
// trailing break.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}
}  // namespace

Ref<Object> HouseAdPanel::open(Runtime& rt, const HouseAdCreative& creative, const HouseAdFormat& format,
                               std::function<void(AdResult)> done) {
    Object& root = rt.create(kObjectName);
    root.sortingOrder = kSortingOrder;
    root.dontDestroyOnLoad();
    root.add<UiCanvas>();

    // The backdrop catches every tap, so nothing under the ad reacts while it is up.
    Object& back = rt.create("Backdrop", &root);
    UiRect::of(back).stretch();
    auto& backdrop = back.add<Image>();
    backdrop.color = ::Palette::spaceBottom;
    backdrop.gradient = true;
    backdrop.gradientEnd = ::Palette::spaceTop;
    backdrop.raycastTarget = true;

    // Anchors are fractions of the parent with y growing upwards, so an element anchored to the
    // top edge needs a negative y offset to move inwards.
    const Vec2 top{0.5f, 1}, centre{0.5f, 0.5f}, bottom{0.5f, 0};
    label(rt, root, "Sponsor", "KORVALIS", ::TextSize::small, ::Palette::textSecondary, {0, 1}, {400, 80}, {240, -70})
        .bold = true;

    // Orbit, time ring and planet share the centre offset (0, 420) and nest by size: 660, 560 and
    // 400 across. Move one and the others, with the moon, must follow.
    Object& orbit = element(rt, root, "Orbit", centre, {660, 660}, {0, 420});
    auto& ring = orbit.add<Image>();
    ring.look = Image::Look::Ring;
    ring.ringThickness = 10;
    ring.color = faded(creative.accent, 0.55f);
    ring.glowColor = faded(creative.accent, 0.35f);
    ring.glowWidth = 18;

    Object& clock = element(rt, root, "TimeRing", centre, {560, 560}, {0, 420});
    auto& drain = clock.add<Image>();
    drain.look = Image::Look::Ring;
    drain.ringThickness = 14;
    drain.color = ::Palette::platinum;
    drain.fillMethod = Image::FillMethod::Radial;

    // The moon sits on the orbit ring: (233, 653) is 233 right of and 233 above the shared centre,
    // a distance of about 330, which is half of the orbit's 660.
    Object& moon = element(rt, root, "Moon", centre, {90, 90}, {233, 653});
    auto& moonImage = moon.add<Image>();
    moonImage.look = Image::Look::Ellipse;
    moonImage.color = ::Palette::platinum;
    moonImage.glowColor = faded(::Palette::platinum, 0.4f);
    moonImage.glowWidth = 16;

    Object& planet = element(rt, root, "Planet", centre, {400, 400}, {0, 420});
    auto& globe = planet.add<Image>();
    globe.look = Image::Look::Ellipse;
    globe.color = creative.accent;
    globe.gradient = true;
    globe.gradientEnd = ::Palette::spaceBottom;
    globe.glowColor = faded(creative.accent, 0.45f);
    globe.glowWidth = 40;

    label(rt, root, "Headline", creative.headline, ::TextSize::title, creative.accent, centre, {980, 240}, {0, -10})
        .bold = true;
    label(rt, root, "Lines", joinLines(creative.lines), ::TextSize::body, ::Palette::text, centre, {940, 260}, {0, -230});
    label(rt, root, "Tagline", "Defend the planet with one finger.", ::TextSize::small, ::Palette::textSecondary, bottom,
          {940, 80}, {0, 420});

    // These fields must be filled before start() runs, because the countdown reads secondsLeft_
    // and would finish at once if it were still 0.
    auto& panel = root.add<HouseAdPanel>();
    panel.format_ = format;
    panel.done_ = std::move(done);
    panel.secondsLeft_ = format.countdownSeconds;
    panel.timeRing_ = clock.ref();
    panel.countdownText_ = label(rt, root, "Countdown", "", ::TextSize::small, ::Palette::text, {1, 1}, {460, 80},
                                 {-250, -70})
                               .object()
                               .ref();

    // The two kinds of placement use the same strip at the bottom: a skippable ad gets the button,
    // any other gets the reward note and offers no way to end early.
    if (format.skippable) {
        Object& skip = element(rt, root, kSkipButtonName, bottom, {440, 140}, {0, 200});
        auto& button = skip.add<Button>();
        button.roleColor = creative.accent;
        // The handler holds a checked reference instead of a bare pointer, so a tap that arrives
        // once the panel is gone does nothing.
        button.addListener([p = panel.ref<HouseAdPanel>()] {
            if (p) p->Skip();
        });
        Object& caption = rt.create("Label", &skip);
        UiRect::of(caption).stretch();
        auto& t = caption.add<Text>();
        t.text = "Skip";
        t.size = ::TextSize::button;
        t.bold = true;
    } else {
        label(rt, root, "RewardNote", "Watch to the end for your reward", ::TextSize::small, ::Palette::platinum, bottom,
              {940, 80}, {0, 220});
    }
    // Fills the countdown text now, as the label was created empty and the routine has not begun.
    panel.showSecondsLeft();
    return root.ref();
}

void HouseAdPanel::start() { startRoutine(countdown()); }

// Works out the share of time left: 2 seconds into a 5 second countdown the ring is 0.6 full.
// Clamping holds it at 0 if a long frame overshoots, and the check on countdownSeconds avoids a
// division by zero.
void HouseAdPanel::update() {
    shownFor_ += time().unscaledDeltaTime;
    auto* ring = timeRing_.get();
    auto* image = ring ? ring->get<Image>() : nullptr;
    if (image && format_.countdownSeconds > 0)
        image->fillAmount = clamp01(1.f - static_cast<float>(shownFor_ / format_.countdownSeconds));
}

// With 5 seconds the text reads 5, 4, 3, 2, 1, each for one second, and the panel closes without
// showing 0. A countdown of zero or less skips the loop and finishes immediately.
Routine HouseAdPanel::countdown() {
    // Unscaled time: the ad runs its course even over a paused game.
    while (secondsLeft_ > 0) {
        showSecondsLeft();
        co_await waitRealtime(1);
        --secondsLeft_;
    }
    close(AdResult::Finished);
}

void HouseAdPanel::showSecondsLeft() {
    auto* o = countdownText_.get();
    auto* t = o ? o->get<Text>() : nullptr;
    if (!t) return;
    std::string n = std::to_string(secondsLeft_);
    t->text = format_.skippable ? "Ad ends in " + n : "Reward in " + n;
}

void HouseAdPanel::Skip() { close(AdResult::Skipped); }

void HouseAdPanel::close(AdResult result) {
    // The first ending wins. A skip and the end of the countdown can both arrive here, and without
    // this flag the callback could report two results for one showing.
    if (closed_) return;
    closed_ = true;
    object().destroy();
    // Calling an empty std::function throws, so a panel opened without a callback needs this
    // check.
    if (done_) done_(result);
}

}  // namespace kv
