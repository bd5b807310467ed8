// The flag table: what each flag sets, the one-line refusals, and the README's copy of --help.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "app/CommandLine.h"
#include "content/DataRoot.h"
#include "support/RunKorvalis.h"

// One long, valid command line goes through parseCommandLine in a single call. Flags that take no
// value, one value and two values follow each other, so a flag that consumed too many or too few
// arguments would upset the ones after it.
TEST(CommandLine, FlagsSetTheirOptions) {
    std::string error;
    // The values sit at awkward edges: the seed is 2^64 - 1, the largest an unsigned 64-bit number
    // holds, and -10801 starts with a dash yet must be read as a value, not as a flag.
    auto o = parseCommandLine({"--headless", "--seconds", "2.5", "--scene", "12", "--seed", "18446744073709551615", "--set",
                    "a=b=c", "--set", "level=", "--screenshot", "x@y.png@1.5", "--clock-offset", "-10801",
                    "--render-icon", "16", "icon.png", "-h", "--latest-version", "", "--offline"},
                   error);
    // The checks below dereference the result, so a failed parse has to end the test here, with
    // the parser's message shown.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->scene, 12);
    EXPECT_TRUE(o->sceneGiven);
    EXPECT_EQ(o->seed, 18446744073709551615ULL);
    ASSERT_EQ(o->sets.size(), 2u);
    // The split is at the first equals sign: "a=b=c" gives the name "a" and the value "b=c".
    EXPECT_EQ(o->sets[0], (std::pair<std::string, std::string>{"a", "b=c"}));
    // An empty value is allowed, while an empty name, as in "=3", is refused in the table of the
    // next test.
    EXPECT_EQ(o->sets[1], (std::pair<std::string, std::string>{"level", ""}));
    ASSERT_EQ(o->screenshots.size(), 1u);
    EXPECT_EQ(o->screenshots[0].path, "x@y.png");
    EXPECT_EQ(o->screenshots[0].seconds, 1.5);
    EXPECT_EQ(o->clockOffset, -10801);
    EXPECT_EQ(o->iconSize, 16);
    EXPECT_EQ(o->iconFile, "icon.png");
    EXPECT_TRUE(o->help);
    // An empty argument still counts as this flag's value; --data-dir, --data-root and --input
    // refuse one.
    EXPECT_EQ(o->latestVersion, "");
    EXPECT_TRUE(o->offline);

    // Each bot setting turns the bot on; the tries limit turns the campaign on too.
    auto rate = parseCommandLine({"--autoplay-rate", "2"}, error);
    ASSERT_TRUE(rate);
    EXPECT_TRUE(rate->autoplay);
    EXPECT_EQ(rate->autoplayRate, 2);
    EXPECT_FALSE(rate->autoplayCampaign);
    auto aim = parseCommandLine({"--autoplay-aim-error", "0.25"}, error);
    ASSERT_TRUE(aim) << error;
    EXPECT_TRUE(aim->autoplay);
    EXPECT_EQ(aim->autoplayAimError, 0.25);
    // A bare --headless is refused for lack of --seconds. It passes here because the tries limit
    // switches the campaign on.
    auto tries = parseCommandLine({"--headless", "--autoplay-tries", "4"}, error);
    ASSERT_TRUE(tries) << error << ": a campaign needs no --seconds";
    EXPECT_TRUE(tries->autoplay && tries->autoplayCampaign);
    EXPECT_EQ(tries->autoplayTries, 4);
    auto plain = parseCommandLine({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scene, 0);
    // A scene of 0 alone cannot show whether --scene was used; this field records that.
    EXPECT_FALSE(plain->sceneGiven);
    EXPECT_EQ(plain->seed, 1u);
    EXPECT_FALSE(plain->autoplay);
}

// Each row pairs an argument list with the complete message. The comparison is for equality, so a
// change to the parser's wording has to be made here as well.
TEST(CommandLine, RefusesABadFlagOrValueWithItsOwnLine) {
    // Numeric rows lie just outside their range where the range has an end: 15 and 1025 for 16 to
    // 1024, 259201 for 259200, and 2^64 for the seed. A number followed by other characters, such
    // as "2x", is refused whole.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "unknown flag --frobnicate"},
        {{"-x"}, "unknown flag -x"},
        {{"--scene"}, "--scene needs a value"},
        {{"--headless", "--seconds", "1", "--trace"}, "--trace needs a value"},
        {{"--render-icon", "32"}, "--render-icon needs a size and a file"},
        {{"--render-icon", "15", "f.png"}, "--render-icon: not a size from 16 to 1024 pixels: 15"},
        {{"--render-icon", "1025", "f.png"}, "--render-icon: not a size from 16 to 1024 pixels: 1025"},
        {{"--scene", "2x"}, "--scene: not a scene number: 2x"},
        {{"--seconds", "nan"}, "--seconds: not a number of seconds: nan"},
        {{"--seconds", "259201"}, "--seconds: must be above 0 and at most 259200 (three days): 259201"},
        {{"--seconds", "0"}, "--seconds: must be above 0 and at most 259200 (three days): 0"},
        {{"--seed", "-1"}, "--seed: not a seed: -1"},
        {{"--seed", " -5"}, "--seed: not a seed:  -5"},  // not wrapped into 2^64 - 5
        {{"--seed", "18446744073709551616"}, "--seed: not a seed: 18446744073709551616"},
        {{"--data-dir", ""}, "--data-dir: empty folder name"},
        {{"--data-root", ""}, "--data-root: empty folder name"},
        {{"--input", ""}, "--input: empty name"},
        {{"--set", "=3"}, "--set: expected NAME=VALUE, got =3"},
        {{"--autoplay-rate", "0"}, "--autoplay-rate: not a number of taps per second above 0: 0"},
        {{"--autoplay-delay", "-0.1"}, "--autoplay-delay: not a number of seconds: -0.1"},
        {{"--autoplay-level", "91"}, "--autoplay-level: not a level from 1 to 90: 91"},
        {{"--autoplay-aim-error", "-0.1"}, "--autoplay-aim-error: not a distance in world units from 0 to 10: -0.1"},
        {{"--autoplay-aim-error", "10.5"}, "--autoplay-aim-error: not a distance in world units from 0 to 10: 10.5"},
        {{"--autoplay-aim-error", "wide"}, "--autoplay-aim-error: not a distance in world units from 0 to 10: wide"},
        {{"--autoplay-tries", "0"}, "--autoplay-tries: not a number of tries above 0: 0"},
        {{"--autoplay-level", "3", "--autoplay-campaign"},
         "--autoplay-level: a campaign plays every level in order, not level 3"},
        {{"--screenshot", "@3"}, "--screenshot: expected FILE@SECONDS, got @3"},
        {{"--screenshot", "a.png@-1"}, "--screenshot: expected FILE@SECONDS, got a.png@-1"},
        {{"--ads", "sometimes"}, "--ads: expected ready, never or fail, got sometimes"},
        {{"--backend", "http://"}, "--backend: expected http://HOST:PORT or https://..., got http://"},
        {{"--clock-offset", "3162240001"},
         "--clock-offset: not a whole number of seconds within a hundred years: 3162240001"},
        {{"--headless"}, "--headless needs --seconds"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.front());
        // A new string for each row keeps the previous row's message from standing in for one that
        // was never written.
        std::string error;
        EXPECT_FALSE(parseCommandLine(args, error));
        EXPECT_EQ(error, message);
    }
    std::string error;
    // The limit itself is accepted: 100 * 366 * 86400 = 3162240000, and one second more is refused
    // above. This does not fit a signed 32-bit integer, so the offset needs a wider type.
    EXPECT_TRUE(parseCommandLine({"--clock-offset", "3162240000"}, error)) << "a hundred years of 366 days: " << error;
    EXPECT_TRUE(parseCommandLine({"--seconds", "259200"}, error)) << error;
}

// The README's flag list is `korvalis --help`, copied by scripts/readme-flags.
TEST(CommandLine, ReadmeListsTheFlagsAsHelpPrintsThem) {
    auto help = runKorvalis("--help");
    ASSERT_EQ(help.exitCode, 0);
    // The README is looked up beside the source tree's data folder, so this test needs the source
    // tree and not just the binary.
    std::ifstream readme(std::filesystem::path(DataRoot::sourceTreeData()).parent_path() / "README.md");
    ASSERT_TRUE(readme);
    std::string line, block;
    // The end marker clears "inside" but leaves "found" set, so a missing block can be told from
    // an empty one.
    bool inside = false, found = false;
    while (std::getline(readme, line)) {
        // Markers match only as whole lines; a trailing space would hide one. Lines between them
        // lose four leading spaces if they have them and get back the newline that getline
        // removed.
        if (line == "<!-- korvalis --help, written by scripts/readme-flags: begin -->") inside = found = true;
        else if (line == "<!-- korvalis --help, written by scripts/readme-flags: end -->") inside = false;
        else if (inside) block += (line.rfind("    ", 0) == 0 ? line.substr(4) : line) + "\n";
    }
    ASSERT_TRUE(found) << "README.md has lost the markers of its flag list";
    // The block holds the help between two blank lines.
    EXPECT_EQ(block, "\n" + help.out + "\n") << "run scripts/readme-flags to copy --help into the README";
}
