// Where the game finds its own data, and an installed copy that plays from anywhere.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "content/DataRoot.h"
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

namespace {

// For these tests a folder counts as game data once it holds the marker file; "{}" is enough
// content for DataRoot::locate.
void makeDataFolder(const fs::path& p) {
    fs::create_directories(p);
    writeBytes(p / DataRoot::kMarkerFile, "{}");
}

}  // namespace

// Each row gives locate the flag's value, the variable's value and the binary's own path, in that
// order, with an empty string for one that is not given.
TEST(DataRoot, TakesTheOverrideThenTheInstalledFolderThenTheBuildTree) {
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix", own = dir.path() / "own";
    makeDataFolder(prefix / "share" / "korvalis");
    makeDataFolder(own);
    // This prefix has a bin folder but no share/korvalis beside it, which makes it the moved
    // binary of the last row.
    fs::create_directories(dir.path() / "bare" / "bin");
    // No binary is created at this path, nor even its bin folder: the path alone leads locate to
    // the share folder.
    const std::string installed = (prefix / "bin" / "korvalis").string();
    const std::string bare = (dir.path() / "bare" / "bin" / "korvalis").string();
    const std::string inBuild = (fs::path(DataRoot::buildTree()) / "korvalis").string();
    struct Case {
        const char* what;
        DataRoot::Places places;
        std::string found;    // empty: refused
        std::string message;  // part of the refusal
    } cases[] = {
        {"the flag wins over everything", {own.string(), "/nowhere", installed}, own.string(), ""},
        {"the variable wins over the installed folder", {"", own.string(), installed}, own.string(), ""},
        {"an installed binary reads share/korvalis beside it", {"", "", installed},
         (prefix / "share" / "korvalis").string(), ""},
        {"a binary of the build folder reads the source tree", {"", "", inBuild}, DataRoot::sourceTreeData(), ""},
        {"a flag naming no folder is refused, not passed over", {"/nowhere", own.string(), installed}, "",
         "--data-root: no folder /nowhere"},
        {"so is the variable", {"", "/nowhere", installed}, "", "KORVALIS_DATA_ROOT: no folder /nowhere"},
        {"a moved binary never falls back on the source tree", {"", "", bare}, "",
         (dir.path() / "bare" / "share" / "korvalis").string()},
    };
    for (const Case& c : cases) {
        std::string error;
        auto found = DataRoot::locate(c.places, error);
        // For a refusal only part of the message is compared, and it has to name the flag, the
        // variable or the folder that failed.
        if (c.found.empty()) {
            EXPECT_FALSE(found) << c.what;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
            // Only the moved binary's row gets this check, since its expected text starts with a
            // path. The error must not mention the source tree, which would show that it had been
            // considered.
            if (!c.message.starts_with("--") && !c.message.starts_with("KORVALIS")) {
                EXPECT_EQ(error.find(DataRoot::sourceTreeData()), std::string::npos) << c.what << ": " << error;
            }
        } else {
            ASSERT_TRUE(found) << c.what << ": " << error;
            // Both sides are resolved first, so a symbolic link in the temporary path or a ".."
            // does not make one folder look like two.
            EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(c.found)) << c.what;
        }
    }
}

// The real install rules, into a prefix that is then moved: the copy must not
// remember where it was built or installed.
TEST(InstalledGame, AMovedInstallStartsALevelAndSaysWhenItsDataIsGone) {
    // The steps build on each other: install, move the copy, play a level from it, hide its data,
    // then point the same command at the data's new place.
    TempDir dir;
    const fs::path first = dir.path() / "first", moved = dir.path() / "moved";
    // With false as second argument the string is a whole shell command, not flags for the game.
    auto install = runKorvalis(std::string(KORVALIS_CMAKE) + " --install " + KORVALIS_BUILD_TREE +
                                   " --component game --prefix " + first.string(),
                               false);
    ASSERT_EQ(install.exitCode, 0) << install.out;
    // After the rename the install path no longer exists, so an absolute path to it kept in the
    // copy would lead nowhere.
    fs::rename(first, moved);
    for (const char* f : {"share/applications/korvalis.desktop", "share/icons/hicolor/16x16/apps/korvalis.png",
                          "share/icons/hicolor/512x512/apps/korvalis.png",
                          "share/metainfo/io.korvalis.Korvalis.metainfo.xml", "share/korvalis/screenshots/level.png"})
        EXPECT_TRUE(fs::is_regular_file(moved / f)) << f;

    // Run from an unrelated folder, with no variable pointing anywhere.
    const std::string game = "cd " + dir.path().string() + " && env -u KORVALIS_DATA_ROOT " +
                             (moved / "bin" / "korvalis").string() + " --headless --scene 9 --seconds 8 --data-dir " +
                             dir.file("player") + " --trace " + dir.file("trace.jsonl");
    auto played = runKorvalis(game, false);
    ASSERT_EQ(played.exitCode, 0) << played.out;
    // The exit code alone does not show that the level ran with its data, so the trace must also
    // hold a wave.
    EXPECT_NE(readBytes(dir.file("trace.jsonl")).find("Spawning Wave"), std::string::npos) << "the level's waves never came";

    // Only the folder's name changes. The binary and the data stay intact, so the next run can
    // fail only over where it looks.
    fs::rename(moved / "share" / "korvalis", moved / "share" / "elsewhere");
    auto lost = runKorvalis(game, false);
    // Missing data has its own exit code, and the message must give both the folder that was
    // expected and the flag that helps.
    EXPECT_EQ(lost.exitCode, 3) << lost.out;
    EXPECT_NE(lost.out.find("cannot find the game's data"), std::string::npos) << lost.out;
    EXPECT_NE(lost.out.find((moved / "share" / "korvalis").string()), std::string::npos) << lost.out;
    EXPECT_NE(lost.out.find("--data-root"), std::string::npos) << lost.out;

    // The override brings it back.
    auto pointed = runKorvalis(game + " --data-root " + (moved / "share" / "elsewhere").string(), false);
    EXPECT_EQ(pointed.exitCode, 0) << pointed.out;
}

TEST(CommandLine, AnswersVersionAndHelpWithoutRunning) {
    auto version = runKorvalis("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("korvalis ") + KORVALIS_VERSION + "\n");
    // A lone --headless would be refused for want of --seconds, so this also shows that --help is
    // answered ahead of that rule.
    auto help = runKorvalis("--headless --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--data-root"), std::string::npos);
    EXPECT_NE(help.out.find("Exit codes"), std::string::npos);
    // Size 8 is below the minimum of 16; a command line the parser refuses ends with code 2.
    auto bad = runKorvalis("--render-icon 8 /tmp/never.png");
    EXPECT_EQ(bad.exitCode, 2) << bad.out;
}
