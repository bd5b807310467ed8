/*
 * Steps a simulated runtime frame by frame to check three timed effects: a coloured flash overlay,
 * text revealed letter by letter, and a notice that fades away. The fixture gives each test a
 * canvas with one flash overlay, and the text and notice tests put their own objects under that
 * canvas. Time moves in frames() and seconds(), so an expectation holds for one exact moment, and
 * adding or removing a frame shifts those after it.
 */
#include "AudioGameFixture.h"
#include "audio/FlashImageScript.h"
#include "audio/TypewriterText.h"
#include "audio/FadingNotice.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"

namespace {
const kv::Color kRed{1, 0, 0, 1};
}

class ScreenEffectsTest : public AudioGameTest {
protected:
    ScreenEffectsTest() {
        canvas.add<kv::UiCanvas>();
        flash = &FlashImageScript::CreateOverlay(canvas);
        frames(1);
    }
    float opacity() const { return flash->_image->opacity(); }

    // Default member initialisers run before the constructor body, so the canvas already exists
    // when the body adds to it.
    kv::Object& canvas = rt.create("Canvas");
    FlashImageScript* flash = nullptr;
};

TEST_F(ScreenEffectsTest, TheOverlayIsFoundByItsTagAndShowsNothingAtRest) {
    EXPECT_EQ(FlashImageScript::Find(rt).get(), flash);
    EXPECT_FLOAT_EQ(opacity(), 0.f);
    EXPECT_FALSE(flash->_image->raycastTarget);
}

TEST_F(ScreenEffectsTest, AHitFlashShowsItsPeakForExactlyOneFrame) {
    flash->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, kRed);
    EXPECT_FLOAT_EQ(opacity(), 0.f);
    frames(1);
    EXPECT_FLOAT_EQ(opacity(), 0.2f);
    EXPECT_EQ(flash->_image->color.r, 1.f);
    frames(1);
    EXPECT_FLOAT_EQ(opacity(), 0.f);
    EXPECT_FLOAT_EQ(flash->_image->color.r, 1.f / 255);

    // Kills in consecutive frames: the second flash takes over the first.
    flash->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, kRed);
    frames(1);
    // Starting again puts the opacity back to 0 at once, dropping the 0.2 on show, and the new
    // peak appears one frame later.
    flash->StartFlash(FlashImageScript::kHitSeconds, 3.f, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(opacity(), 0.f);
    frames(1);
    EXPECT_FLOAT_EQ(opacity(), 1.f);  // the peak is clamped to 1
    EXPECT_EQ(flash->_image->color.b, 1.f);
}

TEST_F(ScreenEffectsTest, AHitFlashCutsABlackHoleFlashShortInItsOwnColour) {
    flash->StartFlash(FlashImageScript::kBlackHoleSeconds, FlashImageScript::kBlackHoleAlpha, {0, 0, 0, 1});
    seconds(1.0);
    EXPECT_NEAR(opacity(), 0.25f, 0.01f);  // halfway up a 2 s rise
    flash->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, kRed);
    frames(1);
    EXPECT_FLOAT_EQ(opacity(), 0.2f);
    EXPECT_EQ(flash->_image->color.r, 1.f);
    frames(1);
    EXPECT_FLOAT_EQ(opacity(), 0.f);
    seconds(4);
    EXPECT_FLOAT_EQ(opacity(), 0.f);  // the black hole's routine is gone
}

TEST_F(ScreenEffectsTest, TenCharactersAreAllShownSixTenthsOfASecondAfterTheStart) {
    kv::Object& label = rt.create("Label", &canvas);
    label.add<kv::Text>().text = "0123456789";
    auto& letters = label.add<TypewriterText>();
    frames(1);
    kv::Text& text = *letters.textPro;
    EXPECT_EQ(letters.totalVisibleChars, 10);
    EXPECT_TRUE(kv::Trace::get().hasLog("total chars are 10"));
    EXPECT_EQ(text.maxVisibleCharacters, 0);
    // With 36 frames to 0.6 s, a frame is 1/60 s. The 35th frame ends just short of the tenth
    // character and the 36th reveals it.
    frames(35);
    EXPECT_EQ(text.maxVisibleCharacters, 9);
    frames(1);  // 0.6 s
    EXPECT_EQ(text.maxVisibleCharacters, 10);
    seconds(1);
    EXPECT_GE(text.maxVisibleCharacters, 10);

    // The flicker keeps the text visible except for short dips.
    int dim = 0;
    // These 600 frames cover 10 s, so fewer than 60 dim ones means the text is fully visible over
    // nine tenths of the time.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        if (text.opacity() < 1) ++dim;
    }
    EXPECT_GT(dim, 0);
    EXPECT_LT(dim, 60);
}

TEST_F(ScreenEffectsTest, ATextWithoutATextComponentGetsOne) {
    kv::Object& label = rt.create("Empty", &canvas);
    auto& letters = label.add<TypewriterText>();
    frames(1);
    ASSERT_TRUE(letters.textPro);
    EXPECT_EQ(letters.totalVisibleChars, 0);
}

TEST_F(ScreenEffectsTest, ANoticeHoldsForThreeSecondsAndIsGoneAtFourAndAHalf) {
    kv::Object& panel = rt.create("Notice", &canvas);
    auto& notice = panel.add<FadingNotice>();
    frames(1);
    // The frame already run counts towards the hold, so this stops at 3.0 s. The next step ends
    // one frame after 3.75 s, halfway through the 1.5 s fade, and the last one frame after 4.5 s.
    seconds(3.0 - kFrame);
    EXPECT_FLOAT_EQ(notice.cValpha->alpha(), 1.f);
    seconds(0.75 + kFrame);
    float mid = notice.cValpha->alpha();
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 0.5f);  // ease-out: most of the fade is done by halfway
    seconds(0.75);
    EXPECT_FLOAT_EQ(notice.cValpha->alpha(), 0.f);
    EXPECT_FALSE(panel.removed());
}
