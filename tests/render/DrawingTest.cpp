// Pictures of fixture scenes: what the renderer draws where, through the same
// painter the window and the headless runner use.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "PngDecode.h"
#include "RecordingRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/render/Canvas.h"
#include "platform/render/FramePainter.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldPainter.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace fs = std::filesystem;

namespace {

const kv::Color kSky{0.1f, 0.2f, 0.4f, 1};
const kv::Color kRed{1, 0, 0, 1};
const kv::Color kGreen{0, 1, 0, 1};

// Compares red, green and blue and leaves alpha out. The default tolerance of 0.03 is about 7 of
// 255 steps, so rounding to 8 bits passes while a different fixture colour fails.
bool near(kv::Color a, kv::Color b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// Counts pixels whose channels average above 0.8. White letters pass with 1; kSky averages about
// 0.23 and kRed 0.33, so neither counts. Both ends of the box are included, so half sizes 200 and
// 30 scan 401 x 61 pixels, and the box must lie inside the picture.
int brightPixels(const kv::PixelBuffer& p, int cx, int cy, int halfW, int halfH) {
    int n = 0;
    for (int y = cy - halfH; y <= cy + halfH; ++y)
        for (int x = cx - halfW; x <= cx + halfW; ++x) {
            kv::Color c = p.color(x, y);
            n += (c.r + c.g + c.b) / 3 > 0.8f;
        }
    return n;
}

class DrawingTest : public ::testing::Test {
protected:
    // The scene is registered before it is loaded because loading goes by its index. It adds
    // nothing itself, so the shapes in a picture come from the test.
    DrawingTest() {
        rt.registerScene(0, "Empty", [](kv::Runtime&) {});
        rt.loadSceneNow(0);
    }
    // The reference stays useful after the call: tests change the object's sorting order or
    // rotation, or destroy it, through it.
    kv::Object& shape(const char* name, kv::Shape s, kv::Vec3 at) {
        auto& o = rt.create(name);
        o.setPosition(at);
        o.add<kv::ShapeRenderer>().add(std::move(s));
        return o;
    }
    // Paints the runtime as it stands without advancing it, on a new target each call, so no
    // pixels carry over from an earlier picture. The checks are EXPECT because ASSERT returns
    // without a value and cannot be used in a function that returns one.
    kv::PixelBuffer picture(int w = 540, int h = 960) {
        kv::SdlOffscreen off;
        std::string error;
        EXPECT_TRUE(off.open(w, h, error)) << error;
        kv::FramePainter painter;
        painter.paint(rt, off.renderer());
        kv::PixelBuffer p;
        EXPECT_TRUE(off.renderer().readPixels(p, error)) << error;
        return p;
    }
    // The world pass alone on a 1080 x 1920 recording (120 pixels per unit).
    RecordingRenderer record() {
        RecordingRenderer rec;
        kv::Canvas canvas(rec);
        kv::WorldPainter painter;
        painter.paint(rt, canvas, rt.camera(), rec.size);
        // Flushed before the recording is returned, so that triangles the canvas still holds reach
        // rec.
        canvas.flush();
        return rec;
    }
    kv::Runtime rt;
};

}  // namespace

TEST_F(DrawingTest, APictureShowsTheBackgroundAShapesColourAndText) {
    // The picture shows 9 x 16 units, so a 20-unit square fills it. At z 10 it lies behind the
    // ball at z 0.
    shape("Sky", kv::Shape::rect({20, 20}, kSky), {0, 0, 10});
    shape("Ball", kv::Shape::circle(1, kRed), {-2, 3, 0});
    auto& canvas = rt.create("Canvas");
    canvas.add<kv::UiCanvas>();
    auto& title = rt.create("Title", &canvas);
    // 500 reference units below the centre is 250 pixels here, so the title is centred on row 480
    // + 250 = 730 and its 160-unit height spans rows 690 to 770.
    kv::UiRect::of(title).withSize({1000, 160}).at({0, -500});
    auto& text = title.add<kv::Text>();
    text.text = "KORVALIS";
    text.size = 120;
    text.bold = true;
    text.color = {1, 1, 1, 1};
    rt.frame(1.0 / 60);

    kv::PixelBuffer p = picture();
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    // 60 pixels per world unit, origin at the centre; the UI at half its reference size.
    EXPECT_TRUE(near(p.color(20, 20), kSky));
    // The ball's centre: 270 - 2 * 60 = 150 across and, with world y pointing up, 480 - 3 * 60 =
    // 300 down.
    EXPECT_TRUE(near(p.color(150, 300), kRed));
    EXPECT_GT(brightPixels(p, 270, 730, 200, 30), 500) << "the title's letters";
    // Rows 820 to 880 lie below the title. No bright pixel there shows that the count above comes
    // from the letters and not from the background.
    EXPECT_EQ(brightPixels(p, 270, 850, 200, 30), 0);

    // The file holds the same picture.
    fs::path file = fs::temp_directory_path() / ("korvalis-picture-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(kv::PngWriter::write(file.string(), p, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Removed before the assertions below, since a failing ASSERT leaves the test at once and
    // would leave the file behind.
    fs::remove(file);
    kv::PixelBuffer back;
    ASSERT_TRUE(decodePng(bytes, back, error)) << error;
    ASSERT_EQ(back.width, p.width);
    ASSERT_EQ(back.height, p.height);
    // Compared byte for byte, as PNG loses nothing. decodePng sets alpha to 255, so this also
    // requires an opaque picture.
    EXPECT_EQ(back.rgba, p.rgba);
}

TEST_F(DrawingTest, AWideTargetLetterboxesThePortraitFrame) {
    shape("Sky", kv::Shape::rect({20, 20}, kSky), {0, 0, 10});
    shape("Ball", kv::Shape::circle(1, kRed), {0, 0, 0});
    rt.frame(1.0 / 60);
    kv::PixelBuffer p = picture(900, 960);  // the 540-wide frame sits 180 pixels in
    EXPECT_TRUE(near(p.color(90, 480), {0, 0, 0, 1})) << "left bar";
    EXPECT_TRUE(near(p.color(810, 480), {0, 0, 0, 1})) << "right bar";
    // Column 200 is 20 pixels inside the frame, which spans columns 180 to 719.
    EXPECT_TRUE(near(p.color(200, 20), kSky));
    EXPECT_TRUE(near(p.color(450, 480), kRed)) << "the world's origin at the frame's centre";
}

TEST_F(DrawingTest, NearerObjectsDrawOverFartherOnesWhateverTheirOrder) {
    struct Case {
        const char* what;
        float greenZ, redZ;
        int greenOrder, redOrder;
        kv::Color top;
    };
    // A smaller z is nearer. Green is made first in each case, so the first and third rows show
    // depth and sorting order overruling the order of making, and the last shows that order
    // settling a full tie.
    const Case cases[] = {
        {"red made later but farther", 1, 2, 0, 0, kGreen},
        {"red nearer", 2, 1, 0, 0, kRed},
        {"same depth: the higher sorting order", 1, 1, 5, 0, kGreen},
        {"same depth and order: the later made", 1, 1, 0, 0, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& g = shape("Green", kv::Shape::rect({2, 2}, kGreen), {0, 0, c.greenZ});
        auto& r = shape("Red", kv::Shape::rect({2, 2}, kRed), {0, 0, c.redZ});
        g.sortingOrder = c.greenOrder;
        r.sortingOrder = c.redOrder;
        rt.frame(1.0 / 60);
        // The centre pixel shows the world origin, which both squares cover, so its colour tells
        // which was drawn last.
        EXPECT_TRUE(near(picture().color(270, 480), c.top));
        g.destroy();
        r.destroy();
        // A frame runs after destroy() so that this pair is gone before the next case puts its own
        // squares in the same place.
        rt.frame(1.0 / 60);
    }
}

TEST_F(DrawingTest, TurningAboutAnAxisInThePlaneNarrowsTheShape) {
    struct Case {
        const char* what;
        kv::Quat rotation;
        float width, height;  // pixels, at 120 per unit
    };
    // A 2-unit square is 240 pixels wide. Turned 45 degrees in the plane, its box is as wide as
    // its diagonal, about 339; tilted by 60 degrees, one side shrinks by cos 60 = 0.5 to 120. The
    // other side must stay 240, so depth may not change the scale.
    const float diagonal = 240 * std::sqrt(2.f);
    const Case cases[] = {
        {"facing the camera", {}, 240, 240},
        {"60 degrees about the vertical axis", kv::Quat::axisAngle({0, 1, 0}, 60), 120, 240},
        {"60 degrees about the horizontal axis", kv::Quat::axisAngle({1, 0, 0}, 60), 240, 120},
        {"45 degrees in the screen plane", kv::Quat::zRotation(45), diagonal, diagonal},
    };
    auto& o = shape("Card", kv::Shape::rect({2, 2}, kRed), {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o.setRotation(c.rotation);
        // Each call records afresh, so the box holds this rotation alone.
        auto box = record().opaqueBounds();
        EXPECT_NEAR(box.width(), c.width, 1.f);
        EXPECT_NEAR(box.height(), c.height, 1.f);
    }
}
