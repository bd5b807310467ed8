// The window's remembered size and full screen, and the icon the game draws of itself.
#include <gtest/gtest.h>
#include <string>
#include "app/IconPainter.h"
#include "app/WindowMemory.h"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace {

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::string& path) {
    // In a PNG the signature takes 8 bytes and the first chunk's length and type another 8, so
    // width starts at byte 16 and height at byte 20, both big-endian. Reading both needs 24 bytes;
    // anything shorter yields 0 by 0, which matches no size expected below.
    std::string b = readBytes(path);
    if (b.size() < 24) return {0, 0};
    auto be32 = [&b](std::size_t at) {
        // The casts matter where char is signed. A height of 1000 is stored as 00 00 03 E8, and E8
        // taken as a negative char would fill the upper bits with ones and spoil the OR.
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

}  // namespace

TEST(WindowMemory, KeepsWhatWasSavedAndFallsBackOnAnythingBroken) {
    TempDir dir;
    const WindowPlacement def;
    EXPECT_EQ(WindowMemory::load(dir.path().string()), def) << "no file yet";

    std::string error;
    WindowPlacement left{720, 1280, true};
    ASSERT_TRUE(WindowMemory::save(dir.path().string(), left, error)) << error;
    EXPECT_EQ(WindowMemory::load(dir.path().string()), left);

    // The table fixes two rules: width and height are accepted or dropped as a pair, so 720
    // without a height gives back both defaults, and full screen is judged apart from the size. A
    // full-screen value of 1 is a number, not a boolean, and reads as false.
    struct Case {
        const char* what;
        const char* text;
        WindowPlacement expected;
    } cases[] = {
        {"cut short", "{\"width\": 720, \"hei", def},
        {"not an object", "[720, 1280]", def},
        {"zero", "{\"width\": 0, \"height\": 0}", def},
        {"negative", "{\"width\": -540, \"height\": 960}", def},
        {"larger than any screen", "{\"width\": 540, \"height\": 1000000000}", def},
        {"below the window's minimum", "{\"width\": 100, \"height\": 200}", def},
        {"a fraction", "{\"width\": 540.5, \"height\": 960}", def},
        {"text for numbers", "{\"width\": \"720\", \"height\": \"1280\"}", def},
        {"a width without its height", "{\"width\": 720}", def},
        {"a bad size keeps a good full-screen choice", "{\"width\": -1, \"height\": 960, \"fullscreen\": true}",
         {def.width, def.height, true}},
        {"a good size keeps despite a bad full-screen value", "{\"width\": 600, \"height\": 1000, \"fullscreen\": 1}",
         {600, 1000, false}},
    };
    for (const Case& c : cases) {
        // The text goes straight into the file because save() takes a WindowPlacement and could
        // not produce broken JSON.
        writeBytes(dir.file(WindowMemory::kFileName), c.text);
        EXPECT_EQ(WindowMemory::load(dir.path().string()), c.expected) << c.what;
    }
}

// The real window (on SDL's offscreen video driver): its frame is as large as the window.
TEST(WindowMemory, TheWindowOpensAtTheRememberedSize) {
    struct Case {
        const char* stored;
        std::pair<int, int> frame;
    } cases[] = {
        {"{\"width\": 600, \"height\": 1000, \"fullscreen\": false}", {600, 1000}},
        {"{\"width\": 600, \"height\": 99999999}", {WindowPlacement::kDefaultWidth, WindowPlacement::kDefaultHeight}},
    };
    // A fresh directory per case keeps the first run's stored size and screenshot out of the
    // second.
    for (const Case& c : cases) {
        TempDir dir;
        writeBytes(dir.file(WindowMemory::kFileName), c.stored);
        auto r = runKorvalis("--scene 9 --seconds 0.3 --data-dir " + dir.path().string() + " --screenshot " +
                             dir.file("frame.png") + "@0.1");
        // The exit code comes first, so a run that failed reports its own output instead of a
        // puzzling frame size.
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(pngSize(dir.file("frame.png")), c.frame) << c.stored;
    }
}

TEST(IconPainter, DrawsAnOpaqueTileWithTransparentCornersAtEverySize) {
    for (int size : {IconPainter::kMinSize, 48, 256}) {
        kv::PixelBuffer icon;
        std::string error;
        ASSERT_TRUE(IconPainter::paint(size, icon, error)) << error;
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The corners are cut round (an edge pixel of the smallest size keeps a trace of the curve).
        EXPECT_LT(icon.at(0, 0)[3], 8) << size;
        // The opposite corner is checked too, while the middle of the top edge must be fully
        // opaque: the rounding stays in the corners and does not eat into the sides.
        EXPECT_LT(icon.at(size - 1, size - 1)[3], 8) << size;
        EXPECT_EQ(icon.at(size / 2, 0)[3], 255) << size;
        // The three colour channels at the centre add up to at most 765, so a sum above 150 asks
        // for an average above 50 per channel, at the small sizes as well as the large one.
        const std::uint8_t* centre = icon.at(size / 2, size / 2);
        EXPECT_EQ(centre[3], 255) << size;
        // The planet at the centre is lit, not the near-black background.
        EXPECT_GT(centre[0] + centre[1] + centre[2], 150) << size;
    }
    // One pixel above the limit must be refused through the return value.
    kv::PixelBuffer none;
    std::string error;
    EXPECT_FALSE(IconPainter::paint(IconPainter::kMaxSize + 1, none, error));
}
