// What texts, images and groups draw: visible characters, fill amounts and
// transparency passed down a group.
#include <string>
#include <vector>
#include "UiFixture.h"
#include "render/RecordingRenderer.h"
#include "platform/render/Canvas.h"
#include "platform/render/FramePainter.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiPainter.h"

namespace {

class DrawnUiTest : public UiTest {
protected:
    // Paints the UI into a recorder instead of onto a screen, so tests can inspect the draw calls.
    // The canvas is flushed before the recorder is returned, so that drawing still held back is
    // not missed.
    RecordingRenderer record() {
        RecordingRenderer rec;
        kv::Canvas c(rec);
        kv::UiPainter().paint(rt, c, rec.size);
        c.flush();
        return rec;
    }
};

}  // namespace

TEST_F(DrawnUiTest, ATextShowsOnlyItsVisibleCharactersWithoutReflowing) {
    // The box of 300 holds 15 characters of 20 each. "Hello wörld" takes 11, and adding " again"
    // would make 17, so the last word wraps.
    auto& t = element("Story", {300, 200}).add<kv::Text>();
    t.text = "Hello wörld again";  // 20 pixels a character at size 40: wraps after "wörld"
    t.size = 40;
    t.align = kv::Text::Align::Center;
    // Characters are counted, not bytes: the ö takes two bytes in UTF-8, so the string is 18 bytes
    // long.
    EXPECT_EQ(t.characterCount(), 17);
    struct Case {
        int limit;
        std::vector<std::string> lines;
    };
    // The space at the line break uses up one of the allowed characters although it is not drawn.
    // A limit of 12 therefore still shows one line, and 14 is 11 letters and spaces, the break,
    // and "ag".
    const Case cases[] = {
        {0, {}},
        {7, {"Hello w"}},
        {12, {"Hello wörld"}},
        {14, {"Hello wörld", "ag"}},
        {kv::Text::kAllCharacters, {"Hello wörld", "again"}},
    };
    // Negative until the first case that draws something has been measured.
    float firstLineLeft = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        t.maxVisibleCharacters = c.limit;
        auto rec = record();
        std::vector<std::string> drawn;
        for (auto& d : rec.texts) drawn.push_back(d.text);
        EXPECT_EQ(drawn, c.lines);
        // A limit of 0 draws no text, so there is no corner to measure.
        if (rec.texts.empty()) continue;
        float left = rec.texts[0].corners[0].x;
        if (firstLineLeft < 0) firstLineLeft = left;
        // Centring only the visible part would put 7 characters 80 from the box's left edge and 11
        // characters 40 from it. An equal left edge shows that the full line's width decides the
        // place.
        EXPECT_FLOAT_EQ(left, firstLineLeft) << "a growing line keeps its place";
    }
}

TEST_F(DrawnUiTest, FillAmountShowsPartOfAnImage) {
    // 400 reference pixels = 200 on a 540 x 960 picture, centred at (270, 480).
    auto& img = element("Bar", {400, 400}).add<kv::Image>();
    // White makes the red channel enough to tell a filled pixel from an empty one.
    img.color = {1, 1, 1, 1};
    struct Case {
        const char* what;
        kv::Image::FillMethod method;
        float amount;
        std::vector<std::pair<int, int>> lit, dark;  // offsets from the centre, y down
    };
    using M = kv::Image::FillMethod;
    // The image reaches 100 pixels each way from its centre. A quarter from the bottom fills
    // offsets 50 to 100 downwards, so (0, 75) is lit and the centre is dark. A quarter turn
    // clockwise from the top fills just the upper right square.
    const Case cases[] = {
        {"half, from the left", M::Horizontal, 0.5f, {{-50, 0}, {-90, 90}}, {{50, 0}, {90, -90}}},
        {"a quarter, from the bottom", M::Vertical, 0.25f, {{0, 75}, {-90, 90}}, {{0, 0}, {0, -75}}},
        {"a quarter, clockwise from the top", M::Radial, 0.25f, {{50, -50}, {90, -10}}, {{-50, -50}, {50, 50}, {-50, 50}}},
        {"none", M::Horizontal, 0, {}, {{0, 0}, {-90, 0}}},
    };
    kv::SdlOffscreen off;
    std::string error;
    ASSERT_TRUE(off.open(540, 960, error)) << error;
    kv::FramePainter painter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        img.fillMethod = c.method;
        img.fillAmount = c.amount;
        painter.paint(rt, off.renderer());
        kv::PixelBuffer p;
        ASSERT_TRUE(off.renderer().readPixels(p, error)) << error;
        // The offset (-50, 0) reads the pixel at (220, 480).
        for (auto [dx, dy] : c.lit) EXPECT_GT(p.color(270 + dx, 480 + dy).r, 0.9f) << dx << "," << dy;
        for (auto [dx, dy] : c.dark) EXPECT_LT(p.color(270 + dx, 480 + dy).r, 0.1f) << dx << "," << dy;
    }
}

TEST_F(DrawnUiTest, AGroupsTransparencyMultipliesEverythingUnderIt) {
    auto& outer = element("Panel", {800, 800});
    outer.add<kv::UiGroup>();
    auto& inner = element("Row", {600, 200}, {}, &outer);
    auto& img = inner.add<kv::Image>();
    img.color = {1, 1, 1, 1};
    struct Case {
        float outerAlpha, innerAlpha;
        int drawnAlpha;
    };
    // The expected alpha is the product times 255: 0.5 x 0.5 gives 63.75, listed as 64. The
    // tolerance of 1 allows rounding either way.
    const Case cases[] = {{1, 1, 255}, {0.5f, 1, 128}, {0.5f, 0.5f, 64}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outerAlpha << " x " << c.innerAlpha);
        outer.get<kv::UiGroup>()->setAlpha(c.outerAlpha);
        inner.alpha = c.innerAlpha;
        EXPECT_NEAR(record().maxAlpha(), c.drawnAlpha, 1);
    }
    // Tweening the group fades it like any object.
    outer.get<kv::UiGroup>()->setAlpha(1);
    inner.alpha = 1;
    rt.tweens().alpha(outer, 0, 0.5);
    // 15 frames are 0.25 s, half of the fade, so about half of 255 is left. One frame of an even
    // fade is worth 8.5, close to the tolerance.
    for (int i = 0; i < 15; ++i) rt.frame(kFrame);
    EXPECT_NEAR(record().maxAlpha(), 128, 8);
}
