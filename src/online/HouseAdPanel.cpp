/*
 * Builds a full-screen ad in code and runs it to a single result. open creates the whole object
 * tree and fills the panel's fields; start then launches the countdown, while update drains the
 * ring. The countdown and the Skip button both end in close, which removes the ad and reports the
 * result through done_.
 */
#include "online/HouseAdPanel.h"
#include <string>
#include "content/Palette.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace {
const char* const kSponsor = "KORVALIS";
const char* const kTagline = "Defend the planet with one finger.";
const char* const kRewardNote = "Watch to the end for your reward";
const char* const kSkipCaption = "Skip";

// Applies one anchor, size and offset to a new child of parent; label builds on it for texts.
kv::Object& element(kv::Runtime& rt, kv::Object& parent, const char* name, kv::Vec2 anchor, kv::Vec2 size,
                    kv::Vec2 offset = {}) {
    kv::Object& o = rt.create(name, &parent);
    kv::UiRect::of(o).anchor(anchor).withSize(size).at(offset);
    return o;
}

kv::Text& label(kv::Runtime& rt, kv::Object& parent, const char* name, const std::string& text, float size,
                kv::Color colour, kv::Vec2 anchor, kv::Vec2 box, kv::Vec2 offset) {
    kv::Object& o = element(rt, parent, name, anchor, box, offset);
    auto& t = o.add<kv::Text>();
    t.text = text;
    t.size = size;
    t.color = colour;
    return t;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    // The break goes in front of each line but the first, so three lines get two breaks and none
    // trails at the end.
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}
}  // namespace

// The returned reference is to the root object, which also carries the panel component, so
// destroying it takes the entire ad away.
kv::Ref<kv::Object> HouseAdPanel::open(kv::Runtime& rt, const kv::HouseAdCreative& creative,
                                       const kv::HouseAdFormat& format, std::function<void(kv::AdResult)> done,
                                       const std::string& art) {
    using kv::Image;
    kv::Object& root = rt.create(kObjectName);
    root.sortingOrder = kSortingOrder;
    // A scene change while the ad is up must not remove it, or done would never be called.
    root.dontDestroyOnLoad();
    root.add<kv::UiCanvas>();

    // The backdrop catches every tap, so nothing under the ad reacts while it is up.
    kv::Object& back = rt.create("Backdrop", &root);
    kv::UiRect::of(back).stretch();
    auto& backdrop = back.add<Image>();
    backdrop.color = Palette::spaceBottom;
    backdrop.gradient = true;
    backdrop.gradientEnd = Palette::spaceTop;
    backdrop.raycastTarget = true;

    const kv::Vec2 centre{0.5f, 0.5f}, bottom{0.5f, 0}, topRight{1, 1};
    label(rt, root, "Sponsor", kSponsor, TextSize::small, Palette::textSecondary, {0, 1}, {400, 80}, {240, -90})
        .bold = true;

    // The time left drains round the seconds, in the top right corner.
    kv::Object& clock = element(rt, root, "TimeRing", topRight, {120, 120}, {-110, -110});
    auto& drain = clock.add<Image>();
    drain.look = Image::Look::Ring;
    drain.ringThickness = 10;
    drain.color = creative.accent;
    drain.glowColor = creative.accent.withAlpha(0.4f);
    drain.glowWidth = 12;
    // With a radial fill, fillAmount sets how much of the ring is drawn; update lowers it from 1
    // to 0.
    drain.fillMethod = Image::FillMethod::Radial;

    // The creative's picture, or a plain frame in its colour where the game has none.
    kv::Object& picture = element(rt, root, "Picture", centre, kPictureSize, {0, 390});
    if (!art.empty() && rt.hasTemplate(art)) {
        // The spawned picture is moved to its parent's origin, so the offset of the Picture
        // element alone decides where it sits.
        if (kv::Object* drawn = rt.spawn(art, {}, {}, &picture).get()) drawn->setLocalPosition({});
    } else {
        auto& plain = picture.add<Image>();
        plain.color = Palette::panel;
        plain.cornerRadius = 28;
        plain.rimColor = creative.accent;
        plain.rimWidth = 4;
    }

    label(rt, root, "Headline", creative.headline, TextSize::title, creative.accent, centre, {980, 130}, {0, -20})
        .bold = true;
    label(rt, root, "Lines", joinLines(creative.lines), TextSize::body, Palette::text, centre, {960, 250}, {0, -235});
    label(rt, root, "Tagline", kTagline, TextSize::small, Palette::textSecondary, bottom, {940, 80}, {0, 420});

    // These fields must be set before start runs, because the countdown reads secondsLeft_ and
    // close calls done_.
    auto& panel = root.add<HouseAdPanel>();
    panel.format_ = format;
    panel.done_ = std::move(done);
    panel.secondsLeft_ = format.countdownSeconds;
    panel.timeRing_ = clock.ref();
    panel.countdownText_ =
        label(rt, root, "Countdown", "", TextSize::small, Palette::text, topRight, {420, 80}, {-390, -110}).object().ref();
    panel.countdownText_.get()->get<kv::Text>()->align = kv::Text::Align::Right;

    if (format.skippable) {
        kv::Object& skip = element(rt, root, kSkipButtonName, bottom, {440, 140}, {0, 200});
        auto& button = skip.add<kv::Button>();
        button.roleColor = creative.accent;
        // The listener holds a reference that is tested first, so a press after the panel is gone
        // does nothing.
        button.addListener([p = panel.ref<HouseAdPanel>()] {
            if (p) p->Skip();
        });
        kv::Object& caption = rt.create("Label", &skip);
        kv::UiRect::of(caption).stretch();
        auto& t = caption.add<kv::Text>();
        t.text = kSkipCaption;
        t.size = TextSize::button;
        t.bold = true;
    } else {
        // Without a Skip button the countdown is the panel's own way to close, so its result is
        // Finished.
        label(rt, root, "RewardNote", kRewardNote, TextSize::small, Palette::platinum, bottom, {940, 80}, {0, 220});
    }
    // Fills in the empty countdown label at once, before the routine has started.
    panel.showSecondsLeft();
    return root.ref();
}

void HouseAdPanel::start() { startRoutine(countdown()); }

void HouseAdPanel::update() {
    shownFor_ += time().unscaledDeltaTime;
    auto* ring = timeRing_.get();
    auto* image = ring ? ring->get<kv::Image>() : nullptr;
    // After 4 of 10 seconds the ring stands at 1 - 0.4 = 0.6. The clamp holds it at 0 if a frame
    // runs past the end, and the test above avoids dividing by zero.
    if (image && format_.countdownSeconds > 0)
        image->fillAmount = kv::clamp01(1.f - static_cast<float>(shownFor_ / format_.countdownSeconds));
}

// With 5 seconds it shows 5 down to 1, waits a second after each and then closes, so 0 is never
// shown. A countdown of 0 closes immediately as Finished.
kv::Routine HouseAdPanel::countdown() {
    // Unscaled time: the ad runs its course even over a paused game.
    while (secondsLeft_ > 0) {
        showSecondsLeft();
        co_await kv::waitRealtime(1);
        --secondsLeft_;
    }
    close(kv::AdResult::Finished);
}

void HouseAdPanel::showSecondsLeft() {
    auto* o = countdownText_.get();
    auto* t = o ? o->get<kv::Text>() : nullptr;
    // The label may already have been destroyed, in which case there is nothing to write to.
    if (!t) return;
    std::string n = std::to_string(secondsLeft_);
    t->text = format_.skippable ? "Ad ends in " + n : "Reward in " + n;
}

void HouseAdPanel::Skip() { close(kv::AdResult::Skipped); }

void HouseAdPanel::close(kv::AdResult result) {
    // Skip and the end of the countdown can both arrive here; the first one wins. The flag is set
    // before done_ runs, so a close made from inside that handler cannot report a second result.
    if (closed_) return;
    closed_ = true;
    // The removal is requested before the handler is called, so whatever it opens next does not
    // have to take this ad down first.
    object().destroy();
    if (done_) done_(result);
}
