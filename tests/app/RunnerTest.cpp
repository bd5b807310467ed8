// The command line as people and scripts use it: the real binary, run headless.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include "app/InputScript.h"
#include "content/DataRoot.h"
#include "support/RunKorvalis.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own under the system's temporary folder, empty at the start and
// removed at the end. Tests build every path they write through path().
class Runner : public ::testing::Test {
protected:
    Runner() {
        // The process id separates test programs running at the same time, and the test's name
        // separates tests within one program.
        dir = fs::temp_directory_path() / ("korvalis-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed program never reaches the destructor, and process ids are reused, so leftovers
        // may already be here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Runner() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

}  // namespace

TEST_F(Runner, RunsAHeadlessSceneAndWritesItsTrace) {
    auto r = runKorvalis("--headless --scene 0 --seconds 2 --seed 7 --data-dir " + path("data") +
                         " --trace " + path("t.jsonl") + " --dump-state");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream trace(path("t.jsonl"));
    std::string first;
    std::getline(trace, first);
    // The line is compared as raw text, so the order of the fields and the form of the numbers,
    // such as 0.0, are part of what is fixed.
    EXPECT_EQ(first, R"({"t":0.0,"frame":0,"ev":"scene","build":0})");
    EXPECT_NE(r.out.find('{'), std::string::npos) << "the state dump is a JSON object";
    EXPECT_TRUE(fs::exists(path("data/prefs.sqlite")));
}

// Each run gets its own data folder. With a shared one the second run would start from whatever
// the first had saved, and the traces could differ for that reason.
TEST_F(Runner, SameSeedSameRun) {
    auto a = runKorvalis("--headless --seconds 5 --seed 3 --data-dir " + path("a") + " --trace " + path("a.jsonl"));
    auto b = runKorvalis("--headless --seconds 5 --seed 3 --data-dir " + path("b") + " --trace " + path("b.jsonl"));
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    std::ifstream fa(path("a.jsonl")), fb(path("b.jsonl"));
    // The extra parentheses keep the compiler from reading this as a function declaration; the
    // empty braces stand for the end-of-stream iterator.
    std::string ta((std::istreambuf_iterator<char>(fa)), {}), tb((std::istreambuf_iterator<char>(fb)), {});
    // Two empty traces would be equal too.
    EXPECT_FALSE(ta.empty());
    EXPECT_EQ(ta, tb);
}

TEST_F(Runner, BadInvocationsFailWithOneLineAndWriteNothing) {
    // The first line is valid and the second is not, so the expected message can check the
    // reported line number.
    std::ofstream(path("bad-input.txt")) << "0.5 tap 1 2\n1.0 jump\n";
    std::ofstream(path("a-file")) << "not a folder";
    fs::create_directories(path("a-folder"));
    // One byte over the limit. The row below spells the limit out as 1048576, so a change to the
    // constant must be made there as well.
    std::ofstream(path("huge-input.txt")) << std::string(kMaxInputScriptBytes + 1, '#');
    // Reading a pipe that has no writer blocks, so a game that tried it would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    struct Case {
        std::string args;
        std::string message;
    };
    // The messages are fragments to be found in the output, so rows with long paths or ranges need
    // only the telling part.
    const Case cases[] = {
        {"--headless --scene 999 --seconds 1", "unknown scene 999"},
        {"--headless --seconds 1 --frobnicate", "unknown flag --frobnicate"},
        {"--headless --seconds abc", "--seconds: not a number of seconds: abc"},
        {"--headless --scene -3 --seconds 1", "--scene: not a scene number: -3"},
        {"--headless --seconds 1 --set nosuchfield=3", "--set: unknown name nosuchfield"},
        {"--headless --seconds 1 --set level", "--set: expected NAME=VALUE, got level"},
        {"--headless --seconds 1 --input " + path("bad-input.txt"), "line 2: unknown action jump"},
        {"--headless --seconds 1 --input " + path("missing.txt"), "cannot read input file"},
        {"--headless --seconds 1 --data-dir " + path("a-file"), "a-file"},
        {"--headless", "--headless needs --seconds"},
        {"--headless --seconds 1e18", "--seconds: must be above 0 and at most 259200"},
        {"--headless --seconds 0", "--seconds: must be above 0"},
        {"--headless --seconds -2", "--seconds: must be above 0"},
        {"--headless --seconds 1 --input " + path("a-folder"), "not a regular file"},
        {"--headless --seconds 1 --input /dev/zero", "not a regular file"},
        {"--headless --seconds 1 --input " + path("fifo"), "not a regular file"},
        {"--headless --seconds 1 --input " + path("huge-input.txt"), "larger than 1048576 bytes"},
        {"--headless --seconds 1 --input ''", "--input: empty name"},
        {"--headless --seconds 1 --trace ''", "--trace: empty name"},
        {"--headless --seconds 1 --trace " + path("a-folder"), "--trace: " + path("a-folder") + " is not a regular file"},
        {"--headless --seconds 1 --trace " + path("no/such/t.jsonl"), "--trace: no folder"},
        {"--headless --seconds 1 --screenshot " + path("a-folder") + "@0.5", "is not a regular file"},
        {"--headless --seconds 1 --backend ftp://example.org", "--backend: expected http://HOST:PORT"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Rows without their own --trace or --data-dir get one here, so that the checks below know
        // which paths must stay absent.
        const bool ownTrace = c.args.find("--trace") != std::string::npos;
        auto r = runKorvalis(c.args + (ownTrace ? "" : " --trace " + path("trace.jsonl")) +
                             (c.args.find("--data-dir") == std::string::npos ? " --data-dir " + path("data") : ""));
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // Cuts the output at its first newline, or takes all of it if there is none; that line
        // must begin with the program's name.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')).find("korvalis: "), 0u) << r.out;
        // The folder is not emptied between rows, so a file left by one row makes the rows after
        // it fail too. Look at the first failure.
        EXPECT_FALSE(fs::exists(path("trace.jsonl")));
        EXPECT_FALSE(fs::exists(path("data")));
    }
}

// The window is tried before the data folder is made.
TEST_F(Runner, NoWindowNoDataFolder) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because the pointer from getenv may not survive the setenv below.
    std::string saved = driver ? driver : "";
    ::setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
    // The game inherits this process's environment, which is how the bad driver name reaches it.
    auto r = runKorvalis("--seconds 1 --data-dir " + path("data"));
    // The variable is put back before the checks, and removed if it was not set before, so later
    // tests see the environment they expect.
    if (driver) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1) << "no window is a failed run: " << r.out;
    EXPECT_EQ(r.out.find("korvalis: "), 0u) << r.out;
    EXPECT_FALSE(fs::exists(path("data")));
}

// With no display at all the video system would fall back to drawing nowhere and play unseen
// for ever; the run says what is missing and what to use instead, and writes nothing.
TEST_F(Runner, NoDisplayIsSaidWithTheWayToPlayWithoutOne) {
    // Holds only the variables that were set. The others are simply left unset afterwards, which
    // is how they began.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        // The pair copies the value into a string before unsetenv can invalidate the pointer.
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        ::unsetenv(name);
    }
    auto r = runKorvalis("--seconds 1 --data-dir " + path("data"));
    for (auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("korvalis: no display to open a window on"), std::string::npos) << r.out;
    // The message has to name both display variables and the flag that plays without a window.
    for (const char* named : {"DISPLAY", "WAYLAND_DISPLAY", "--headless"}) EXPECT_NE(r.out.find(named), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(path("data")));
}

// A key file the credential store would refuse is found before the progress store is made.
TEST_F(Runner, ARefusedKeyFileLeavesNoNewProgressStore) {
    // The data folder has to exist to hold the key file, so this test checks for the two stores
    // and not for the folder.
    fs::create_directories(path("data"));
    std::ofstream(path("data/credentials.key"), std::ios::binary) << std::string(32, 'k');
    // Mode 0644 lets the group and everyone else read the key. The message must quote the mode,
    // which ties the refusal to the permissions and not to the contents.
    fs::permissions(path("data/credentials.key"), fs::perms(0644));
    auto r = runKorvalis("--headless --seconds 1 --data-dir " + path("data"));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("mode 0644"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(path("data/prefs.sqlite")));
    EXPECT_FALSE(fs::exists(path("data/credentials.sqlite")));
}

// An empty progress store stands for progress lost outside the game (the game makes its
// stores whole): the run stops before playing, says what to do, and leaves the file be.
TEST_F(Runner, AnEmptyProgressStoreIsRefusedAndLeftAsItIs) {
    fs::create_directories(path("data"));
    // Opening the stream creates the file and nothing is written to it, so it is 0 bytes long once
    // the temporary stream closes.
    std::ofstream(path("data/prefs.sqlite"), std::ios::binary).flush();
    auto r = runKorvalis("--headless --seconds 1 --data-dir " + path("data"));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("korvalis: cannot open preference store " + path("data/prefs.sqlite") +
                         ": it is empty (0 bytes): whatever it held is lost; move it away to start afresh"),
              std::string::npos)
        << r.out;
    // The size shows that the run did not turn the empty file into a new store.
    EXPECT_EQ(fs::file_size(path("data/prefs.sqlite")), 0u);
    // SQLite keeps its write-ahead log beside the database under this name, so finding one would
    // mean the store had been opened for use.
    EXPECT_FALSE(fs::exists(path("data/prefs.sqlite-wal")));
}

// A script that presses or taps what is not there has not played the run it meant to.
TEST_F(Runner, ScriptedActionWithNothingToActOnFailsTheRun) {
    // Both actions come at 0.5 seconds, well inside the one-second run, so they are tried before
    // it ends.
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 press NoSuchButton\n", "no button NoSuchButton to press"},
        {"0.5 tap-tag NoSuchTag\n", "nothing tagged NoSuchTag to tap"},
    };
    for (auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        // Opening the stream truncates the file, so the second script replaces the first; the
        // temporary closes before the game reads it.
        std::ofstream(path("script.txt")) << script;
        auto r = runKorvalis("--headless --scene 44 --seconds 1 --dump-state --data-dir " + path("data") + " --input " +
                             path("script.txt"));
        // A missed action does not stop the run. The state is still dumped at the end, and the
        // failure shows in the message and in exit code 1.
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find(std::string("korvalis: input: ") + message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find('{'), std::string::npos) << "the run went on to its end: " << r.out;
    }
}

// A level whose data is refused fails a headless run with its own exit code.
TEST_F(Runner, RefusedLevelDataEndsTheRunWithItsCode) {
    fs::create_directories(path("levels"));
    // The copy is flat: the iterator does not enter subfolders, and copy_file throws on a
    // directory, so this relies on the data folder holding only files.
    for (auto& f : fs::directory_iterator(fs::path(DataRoot::sourceTreeData())))
        fs::copy_file(f.path(), path("levels") + "/" + f.path().filename().string());
    // Overwrites the copied level with valid JSON of the wrong shape, a number where a list is
    // expected, so the refusal comes from checking the content and not from parsing.
    std::ofstream(path("levels/earth.json")) << "{\"spawnPoints\": 3}";
    auto r = runKorvalis("--headless --scene 9 --seconds 1 --data-dir " + path("data") + " --data-root " + path("levels"));
    EXPECT_EQ(r.exitCode, 5) << r.out;
    EXPECT_NE(r.out.find("korvalis: level data refused: " + path("levels/earth.json") + ": spawnPoints: not a list"),
              std::string::npos)
        << r.out;
    // The same scene and data folder with the normal level data must pass. The failure therefore
    // came from the altered file, and the refused run left nothing that blocks the next one.
    auto fine = runKorvalis("--headless --scene 9 --seconds 1 --data-dir " + path("data"));
    EXPECT_EQ(fine.exitCode, 0) << fine.out;
}

// The script's lines are out of order on purpose, with times 2.0, 1.5, 0.5, 1, 3, 4 and 5. The
// indexes below follow the sorted order, so the tap written third comes first.
TEST(InputScript, ParsesEveryActionAndSortsByTime) {
    std::string error;
    auto actions = parseInputScript("# taps\n2.0 up\n1.5 down -1 2.5\n0.5 tap 1 -2\n1 tap-tag Enemy\n\n3 press botonRepair\n"
                                    "4 type nameInput Red   Baron\n5 type nameInput\n",
                                    error);
    ASSERT_TRUE(actions) << error;
    // Nine lines give seven actions, as the comment and the blank line produce none.
    ASSERT_EQ(actions->size(), 7u);
    EXPECT_EQ((*actions)[0].kind, InputAction::Kind::Tap);
    EXPECT_FLOAT_EQ((*actions)[0].y, -2);
    EXPECT_EQ((*actions)[1].name, "Enemy");
    EXPECT_EQ((*actions)[2].kind, InputAction::Kind::Down);
    EXPECT_EQ((*actions)[3].kind, InputAction::Kind::Up);
    EXPECT_EQ((*actions)[4].name, "botonRepair");
    EXPECT_EQ((*actions)[5].kind, InputAction::Kind::Type);
    EXPECT_EQ((*actions)[5].name, "nameInput");
    // The text is rebuilt from its words with one space between them, so the three spaces in the
    // script become one.
    EXPECT_EQ((*actions)[5].text, "Red Baron");
    EXPECT_EQ((*actions)[6].text, "") << "an empty field";
}

// Each entry breaks one rule: a time that is no number, a missing coordinate, coordinates that are
// no numbers, an extra word, a missing button name, a negative time, an unknown action and a
// missing field name.
TEST(InputScript, RefusesMalformedLines) {
    const char* bad[] = {"x tap 1 2", "1 tap 1", "1 tap a b", "1 up now", "1 press", "-1 up", "1 warp 0 0", "1 type"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(parseInputScript(line, error)) << line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}
