// The pointer on widgets: buttons act on release over them, locked ones and
// locked groups refuse, sliders, toggles and scroll strips follow the finger.
#include <string>
#include "UiFixture.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"

namespace {

// Sits on an object in the world behind the UI and counts the taps that reach it.
class CountTaps : public kv::Component {
public:
    int taps = 0;
    void onTapped() override { ++taps; }
};

}  // namespace

TEST_F(UiTest, ButtonsActOnReleaseOverThemAndLockedOnesRefuse) {
    // The last field is the result expected from a scripted press, not a switch that turns that
    // press on.
    struct Case {
        const char* what;
        bool buttonLocked, groupLocked, groupPassesThrough;
        kv::Vec2 releaseAt;
        int clicksOnDown, clicks, worldTaps;
        bool pressByName;
    };
    // The button is 300 wide, so a release at x = 400 is well past its edge at 150. A locked
    // button or group swallows the tap, and only the group that does not block raycasts lets it
    // through to the rock.
    const Case cases[] = {
        {"released over it", false, false, false, {10, 5}, 0, 1, 0, true},
        {"dragged off before the release", false, false, false, {400, 0}, 0, 0, 0, true},
        {"a locked button still keeps the tap from the world", true, false, false, {0, 0}, 0, 0, 0, false},
        {"under a locked group", false, true, false, {0, 0}, 0, 0, 0, false},
        {"under a group that lets the pointer through", false, false, true, {0, 0}, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& target = rt.create("Rock");
        kv::ColliderDef body;
        body.radius = 1;
        target.addCollider(body);
        auto& taps = target.add<CountTaps>();
        // As large as the whole reference screen, so its flags apply wherever the pointer goes.
        auto& group = element("Group", {1080, 1920});
        auto& g = group.add<kv::UiGroup>();
        g.interactable = !c.groupLocked;
        g.blocksRaycasts = !c.groupPassesThrough;
        auto& o = element("Go", {300, 150}, {}, &group);
        auto& b = o.add<kv::Button>();
        b.interactable = !c.buttonLocked;
        int clicks = 0;
        b.addListener([&] { ++clicks; });
        // Runs a frame with the pointer parked far off the screen, so the press starts from a
        // state with nothing hovered.
        idle();

        press({0, 0});
        EXPECT_EQ(clicks, c.clicksOnDown) << "nothing happens on the press";
        drag(c.releaseAt);
        release(c.releaseAt);
        idle();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(taps.taps, c.worldTaps);
        // Comes after the counts are compared, so a click it causes cannot disturb them. Letting
        // the pointer through is not a lock, so the last case still accepts it.
        EXPECT_EQ(b.press(), c.pressByName) << "a scripted press obeys the same locks";
        // The listener refers to this iteration's click counter, so the button is removed before
        // the counter goes out of scope. It would also lie under the next case's pointer.
        group.destroy();
        target.destroy();
        idle();
    }
}

TEST_F(UiTest, HoverAndHoldShowOnTheButton) {
    auto& b = element("Go", {300, 150}).add<kv::Button>();
    frame(false, false, false, {0, 0});
    EXPECT_TRUE(b.hovered());
    press({0, 0});
    EXPECT_TRUE(b.pressed());
    // Canvas y points up, so a negative offset moves the content down.
    EXPECT_EQ(b.contentOffset().y, -kv::Button::kPressDepth) << "a held button sinks";
    // Held but outside the button, whose right edge is at 150.
    drag({500, 0});
    EXPECT_FALSE(b.pressed()) << "not while the finger is off it";
    release({500, 0});
    EXPECT_FALSE(b.hovered());
}

TEST_F(UiTest, SlidersFollowTheFingerAndTogglesFlipOnRelease) {
    auto& s = element("Volume", {400, 60}, {0, 300}).add<kv::Slider>();
    std::vector<float> heard;
    s.addListener([&](float v) { heard.push_back(v); });
    // The handle (60 wide) travels from x = -170 to 170.
    press({-170, 300});
    EXPECT_FLOAT_EQ(s.value(), 0);
    drag({0, 300});
    EXPECT_NEAR(s.value(), 0.5f, 1e-4);
    drag({999, 300});
    EXPECT_FLOAT_EQ(s.value(), 1) << "clamped at the end";
    release({999, 300});
    // The two changes are to 0.5 and to 1. The press at the left end leaves the value at 0, and
    // the release moves nothing, so neither is reported.
    EXPECT_EQ(heard.size(), 2u) << "each change once, as it happens";

    auto& t = element("Vibration", {150, 80}, {0, -300}).add<kv::Toggle>();
    std::vector<bool> flips;
    t.addListener([&](bool on) { flips.push_back(on); });
    press({0, -300});
    EXPECT_FALSE(t.isOn());
    release({0, -300});
    EXPECT_TRUE(t.isOn());
    // Already on, so no listener is called. The silent switch to off is what makes the next call a
    // change, giving two reports of true and none of false.
    t.setIsOn(true);
    t.setIsOnWithoutNotify(false);
    t.setIsOn(true);
    EXPECT_EQ(flips, (std::vector<bool>{true, true}));
}

TEST_F(UiTest, AStripScrollsUnderTheFingerEvenFromAButtonOnIt) {
    auto& stripObject = element("Strip", {400, 200});
    auto& strip = stripObject.add<kv::ScrollStrip>();
    // Without this the content could glide on after the release, and the exact positions below
    // would not hold.
    strip.inertia = false;
    auto& content = rt.create("Pages", &stripObject);
    kv::UiRect::of(content).size.x = 1200;  // 800 to scroll
    strip.setContent(content);
    auto& bar = element("Bar", {400, 20}, {0, -200}).add<kv::ScrollBar>();
    strip.scrollBar = bar.ref<kv::ScrollBar>();
    // Anchored to the left middle of the content, whose left edge starts at -200, so 100 further
    // right is x = -100.
    auto& card = element("Card", {150, 150}, {100, 0}, &content);  // under the finger at x = -100
    kv::UiRect::of(card).anchor({0, 0.5f});
    auto& b = card.add<kv::Button>();
    int clicks = 0;
    b.addListener([&] { ++clicks; });
    idle();

    press({-100, 0});
    // The finger moves 200 to the left and the content follows one to one, giving a position of
    // 200 / 800 = 0.25.
    drag({-300, 0});  // 200 of 800
    release({-300, 0});
    idle();
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    EXPECT_NEAR(strip.normalizedPosition(), 0.25f, 1e-3);
    EXPECT_NEAR(bar.value(), 0.25f, 1e-3);
    EXPECT_NEAR(content.localPosition().x, -200, 0.5f);

    bar.setValue(1);  // the bar drives the strip too
    // A frame has to run before the bar's new value shows in the content's position.
    idle();
    EXPECT_NEAR(content.localPosition().x, -800, 0.5f);

    // Shown outside the strip's window, the card can no longer be pressed.
    press({-100, 0});
    // The content has moved by 800, so the card's centre is at -100 - 800 = -900, while the
    // strip's window ends at -200.
    release({-100, 0});
    EXPECT_EQ(clicks, 0);
}
