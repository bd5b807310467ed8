/*
 * Checks the PNG writer against the tests' own decoder in memory, and its failures on disk. A
 * picture must come back with the same size and bytes, and a refused write must give an error and
 * leave its folder empty.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "PngDecode.h"
#include "platform/render/PngWriter.h"

namespace fs = std::filesystem;

TEST(PngWriter, EveryFilterCaseRoundTrips) {
    // Flat areas, gradients both ways and noise: each makes a different row filter win.
    kv::PixelBuffer p;
    p.resize(97, 61);
    unsigned seed = 7;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // A fixed seed and wrapping unsigned arithmetic give the same noise on each run.
            seed = seed * 1103515245u + 12345u;
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            px[0] = static_cast<std::uint8_t>(y < 20 ? 40 : x * 2);
            px[1] = static_cast<std::uint8_t>(y * 4);
            px[2] = static_cast<std::uint8_t>(y > 40 ? seed >> 24 : 200);
            // Must be 255: the decoder fills in that alpha, and the comparison covers it.
            px[3] = 255;
        }
    kv::PixelBuffer back;
    std::string why;
    ASSERT_TRUE(decodePng(kv::PngWriter::encode(p), back, why)) << why;
    EXPECT_EQ(back.width, 97);
    EXPECT_EQ(back.height, 61);
    EXPECT_EQ(back.rgba, p.rgba);
}

TEST(PngWriter, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
    kv::PixelBuffer p;
    p.resize(4, 4);
    fs::path dir = fs::temp_directory_path() / ("korvalis-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    EXPECT_FALSE(kv::PngWriter::write((dir / "missing" / "x.png").string(), p, error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
    kv::PixelBuffer empty;
    // This folder exists, so it is the picture without pixels that is refused.
    EXPECT_FALSE(kv::PngWriter::write((dir / "empty.png").string(), empty, error));
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}
