// Whole-file writes (screenshots, the icon, the window's place): only a regular file is
// replaced, and a file or symlink waiting under a temporary name is never written through.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/core/WholeFile.h"
#include "store/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Checks kv::writeWholeFile against real files in a temporary folder. Each test sets up what
// already stands at or near the target, calls the writer, then reads the disk back to see both the
// result and what had to stay untouched. The helpers work on raw bytes, and a file that cannot be
// opened reads as empty text.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// a test goes on to use it.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(WholeFile, ReplacesARegularFileWholeAndLeavesNothingBeside) {
    TempDir dir;
    const std::string shot = dir.file("shot.png");
    put(shot, "old");
    std::string error;
    ASSERT_TRUE(kv::writeWholeFile(shot, "new picture", error)) << error;
    EXPECT_EQ(contents(shot), "new picture");
    ASSERT_TRUE(kv::writeWholeFile(dir.file("fresh.png"), "made", error)) << error;
    EXPECT_EQ(contents(dir.file("fresh.png")), "made");
    // Other users must be able to read the result; a replacement left with mode 0600 would fail
    // here.
    EXPECT_EQ(fs::status(shot).permissions() & fs::perms::others_read, fs::perms::others_read);
    int files = 0;
    // Only shot.png and fresh.png may remain, hence 2.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2) << "no temporary file is left";
}

TEST(WholeFile, AStaleTemporaryNameIsNeverWrittenThrough) {
    TempDir dir;
    const std::string victim = dir.file("victim.txt");
    put(victim, "keep me");
    // The names a writer of "PATH.part" would have used.
    fs::create_symlink(victim, dir.file("shot.png.part"));
    fs::create_symlink(victim, dir.file(".shot.png.part"));
    std::string error;
    // Opening either .part name for plain writing would follow its link and overwrite victim.txt.
    ASSERT_TRUE(kv::writeWholeFile(dir.file("shot.png"), "picture", error)) << error;
    EXPECT_EQ(contents(victim), "keep me");
    EXPECT_EQ(contents(dir.file("shot.png")), "picture");
    EXPECT_TRUE(fs::is_symlink(dir.file("shot.png.part")));
}

TEST(WholeFile, ATargetThatIsNotARegularFileIsRefusedAndKept) {
    TempDir dir;
    const std::string victim = dir.file("victim.txt");
    put(victim, "keep me");
    const std::string link = dir.file("link.png");
    fs::create_symlink(victim, link);
    const std::string folder = dir.file("folder.png");
    fs::create_directory(folder);
    const std::string pipe = dir.file("pipe.png");
    // Opening a pipe for writing normally blocks until a reader comes, so a writer that tried it
    // would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& target : {link, folder, pipe, std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        // Fresh for each target, so an earlier message cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(kv::writeWholeFile(target, "picture", error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    // is_symlink looks at the link itself, so a link replaced by a regular file would show here.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(victim), "keep me");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(WholeFile, AFolderThatCannotBeWrittenIsAnError) {
    std::string error;
    EXPECT_FALSE(kv::writeWholeFile("/nonexistent-folder-of-korvalis/shot.png", "x", error));
    // The message must name the full target path, not just a temporary one.
    EXPECT_NE(error.find("cannot write /nonexistent-folder-of-korvalis/shot.png"), std::string::npos) << error;
}
