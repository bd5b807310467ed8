// --screenshot as people and scripts use it: the real binary, headless.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include "PngDecode.h"

#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

namespace {

KorvalisRun korvalis(const std::string& args) { return runKorvalis(args); }

class ScreenshotCommand : public ::testing::Test {
protected:
    ScreenshotCommand() {
        // The process id and test name keep tests running side by side out of each other's
        // folders. Clearing the folder first removes leftovers from an earlier process with the
        // same id.
        dir = fs::temp_directory_path() / ("korvalis-shots-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScreenshotCommand() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The data folder lies inside the test's own, so the destructor removes it too. The trailing
    // space lets callers append further options directly.
    std::string common(const std::string& data = "data") const { return "--headless --scene 0 --data-dir " + path(data) + " "; }
    fs::path dir;
};

}  // namespace

TEST_F(ScreenshotCommand, HeadlessRunsWritePicturesAtTheirTimes) {
    // The later picture is named first, so the order of the options need not follow time. Its time
    // equals the length of the run, so a picture due at the very end must still be written.
    auto r = korvalis(common() + "--seconds 1 --screenshot " + path("late.png") + "@1 --screenshot " + path("early.png") +
                      "@0.25");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const char* name : {"early.png", "late.png"}) {
        SCOPED_TRACE(name);
        std::ifstream in(path(name), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        kv::PixelBuffer p;
        std::string why;
        ASSERT_TRUE(decodePng(bytes, p, why)) << why;
        EXPECT_EQ(p.width, 540);
        EXPECT_EQ(p.height, 960);
        std::set<std::uint32_t> colours;
        // Every seventh pixel each way gives 78 x 138 samples, enough to tell a drawn scene from a
        // flat fill.
        for (int y = 0; y < p.height; y += 7)
            for (int x = 0; x < p.width; x += 7) {
                const std::uint8_t* px = p.at(x, y);
                colours.insert(px[0] << 16 | px[1] << 8 | px[2]);
            }
        EXPECT_GT(colours.size(), 5u) << "a drawn frame, not a flat fill";
    }
}

TEST_F(ScreenshotCommand, PicturesThatCannotBeTakenFailTheRun) {
    // The run ends at 0.5 s, before the picture is due at 2 s. That must be reported with the
    // file's name rather than pass unnoticed.
    auto late = korvalis(common() + "--seconds 0.5 --screenshot " + path("never.png") + "@2");
    EXPECT_EQ(late.exitCode, 1) << late.out;
    EXPECT_NE(late.out.find("never.png"), std::string::npos) << late.out;
    EXPECT_FALSE(fs::exists(path("never.png")));

    // Uses a data folder of its own, so that its absence afterwards shows this run stopped before
    // creating it; the first run used "data".
    auto nowhere = korvalis(common("data2") + "--seconds 0.5 --screenshot " + path("no/such/dir/x.png") + "@0.1");
    EXPECT_NE(nowhere.exitCode, 0);
    EXPECT_NE(nowhere.out.find("--screenshot: no folder"), std::string::npos) << nowhere.out;
    EXPECT_FALSE(fs::exists(path("data2"))) << "refused before anything was written";
}
