// The outside world as the game meets it on its menus: the version check, the
// connectivity watch, the rate prompt and opening addresses, with the network
// and the published version set by the test.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <map>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>
#include "online/GameLinks.h"
#include "online/RateManager.h"
#include "online/VersionCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DesktopReachability.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/TextDownload.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "scenes/SceneCatalogue.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FrameDrivenTest.h"
#include "support/RunKorvalis.h"
#include "support/ScreenProbe.h"
#include "support/FreshGameState.h"

namespace fs = std::filesystem;
using kv::Reachability;

namespace {

// Loads menu scenes, named here by their build numbers, with the network and the published version
// under the test's control, and checks what is shown, played, logged and opened. OutsideWorld
// installs the doubles through static calls, steers them through the raw pointers it keeps, and
// removes them at its end. The later tests need no scene: they call the address openers and the
// reachability rules directly, run the whole program as a process and read its trace, or download
// from a small loopback server.
constexpr int kMainMenu = 44, kWorldMap = 2;

// Answers with a set text and counts the downloads asked for.
struct CountingDownload : kv::TextDownload {
    std::string text;
    int started = 0;
    explicit CountingDownload(std::string t) : text(std::move(t)) {}
    // The result is already finished when it is returned, so the caller has nothing to wait for.
    // The address is ignored, and each call gets a result of its own.
    std::shared_ptr<const kv::TextDownloadResult> start(const std::string&) override {
        ++started;
        auto r = std::make_shared<kv::TextDownloadResult>();
        r->succeed(text);
        return r;
    }
};

// Bases are built in the order written and destroyed in reverse, so what FreshGameState holds
// exists before FrameDrivenTest is built and outlives it.
class OutsideWorld : protected FreshGameState, public FrameDrivenTest {
protected:
    OutsideWorld() {
        newGame(rt);
        captureTrace();
        auto net = std::make_unique<kv::FixedReachability>();
        // The pointer is taken before the move because install takes over ownership. It serves
        // only as long as this double stays installed.
        network = net.get();
        kv::NetworkReachability::install(std::move(net));
        // 101 is also the installed number, as the comparison's log line shows, so a test that
        // publishes nothing else gets no update notice.
        publish("101");
        kv::UrlOpener::install(nullptr);
        registerTemplates(rt);
        registerScenes(rt);
    }
    // The doubles are installed outside this object, so they have to be taken out here or they
    // would carry over into the next test.
    ~OutsideWorld() override {
        kv::NetworkReachability::install(nullptr);
        kv::TextDownload::install(nullptr);
    }
    // Replaces the whole download, count included: started begins again at 0, and a pointer kept
    // from an earlier call must not be used any more.
    void publish(const std::string& text) {
        auto d = std::make_unique<CountingDownload>(text);
        downloads = d.get();
        kv::TextDownload::install(std::move(d));
    }
    // The trace is emptied before the load, so that sounds, log lines and opened addresses are
    // counted from this load on.
    void load(int build) {
        kv::Trace::get().clear();
        rt.loadSceneNow(build);
        frames(1);
    }
    bool shown(const std::string& name) const { return probe::shown(rt, name); }
    bool press(const std::string& name) { return probe::press(rt, name); }
    static int played(const std::string& effect) { return probe::played(effect); }
    static std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (auto& e : kv::Trace::get().ofKind("open-url")) urls.push_back(e.str("url"));
        return urls;
    }

    kv::FixedReachability* network = nullptr;
    CountingDownload* downloads = nullptr;
};

}  // namespace

TEST_F(OutsideWorld, TheUpdateNoticeComesOnlyForANewerPublishedNumber) {
    struct Case {
        const char* published;
        bool notice;
        const char* log;  // the comparison's line, or nothing when there is no number
    };
    // Only a larger whole number brings the notice. A line break at the end is accepted, but other
    // trailing text is not. 99999999999 is all digits yet more than a 32-bit integer holds, and is
    // treated as no number.
    const Case cases[] = {
        {"101", false, "userVersion is 101and latest version is 101"},
        {"102\n", true, "userVersion is 101and latest version is 102"},
        {"100", false, "userVersion is 101and latest version is 100"},
        {"1.2", false, nullptr},
        {"102abc", false, nullptr},
        {"", false, nullptr},
        {"99999999999", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.published);
        // Must come before the load, because the menu's check asks for the text soon after. It
        // also resets the count, so each row expects exactly one download.
        publish(c.published);
        load(kMainMenu);
        seconds(0.5);
        EXPECT_EQ(shown("UpdateNotice"), c.notice);
        EXPECT_EQ(played("alert"), c.notice ? 1 : 0);
        EXPECT_EQ(downloads->started, 1);
        // Counted rather than merely looked for, so that a second comparison, or one made for an
        // unreadable text, fails the row.
        int compared = 0;
        for (auto& e : kv::Trace::get().ofKind("log")) compared += e.str("text").starts_with("userVersion is");
        EXPECT_EQ(compared, c.log ? 1 : 0) << "a text that is no number ends the check uncompared";
        if (c.log) {
            EXPECT_TRUE(kv::Trace::get().hasLog(c.log));
        }
    }
}

TEST_F(OutsideWorld, TheUpdateNoticeOpensTheStorePage) {
    publish("102");
    load(kMainMenu);
    ASSERT_TRUE(press("OpenPlayStoreURL"));
    // The whole list is compared, so opening the page twice would fail as well.
    EXPECT_EQ(opened(), std::vector<std::string>{GameLinks::storePage()});
    EXPECT_EQ(played("buttonFX"), 1);
    ASSERT_TRUE(press("CloseUpdateButton"));
    EXPECT_FALSE(shown("UpdateNotice"));
}

TEST_F(OutsideWorld, OfflineTheVersionCheckWaitsAndDownloadsOnceWhenBack) {
    network->set(Reachability::NotReachable);
    publish("102");
    load(kMainMenu);
    // Several of the one-second looks pass in this time, and none of them may start a download.
    seconds(5);
    EXPECT_EQ(downloads->started, 0);
    EXPECT_FALSE(shown("UpdateNotice"));
    network->set(Reachability::ReachableViaCarrierData);
    // With looks a second apart, the next after these five seconds is due at about 6. The clock
    // stands near 5.9 here, just before it, and near 6.1 after the next step, just past it.
    seconds(0.9);
    EXPECT_EQ(downloads->started, 0) << "the next look is a second after the last";
    seconds(0.2);
    EXPECT_EQ(downloads->started, 1);
    EXPECT_TRUE(shown("UpdateNotice"));
    seconds(5);
    EXPECT_EQ(downloads->started, 1) << "one download and the check is done";
}

TEST_F(OutsideWorld, TheAlertSoundsOncePerOutageAndTheNoticeFollowsTheChecks) {
    load(kMainMenu);
    seconds(2);
    EXPECT_FALSE(shown("OfflineNotice"));
    EXPECT_TRUE(kv::Trace::get().hasLog("Si hay internet :v"));
    EXPECT_EQ(played("alert"), 0);

    network->set(Reachability::NotReachable);
    frames(1);
    EXPECT_EQ(played("alert"), 1) << "the frame watch hears the outage at once";
    EXPECT_FALSE(shown("OfflineNotice")) << "the notice waits for the next check";
    // The notice changes only at a periodic check, so each expected change is given 1.6 seconds,
    // whereas the sound needed a single frame.
    seconds(1.6);
    EXPECT_TRUE(shown("OfflineNotice"));
    EXPECT_TRUE(kv::Trace::get().hasLog("No hay internet"));
    seconds(5);
    EXPECT_EQ(played("alert"), 1) << "one alert for one outage";

    // Each pass brings the connection back by a different route and cuts it again. The first
    // outage gave one alert and the two passes add one each: 1 + 2 = 3.
    for (Reachability back : {Reachability::ReachableViaLocalNetwork, Reachability::ReachableViaCarrierData}) {
        network->set(back);
        seconds(1.6);
        EXPECT_FALSE(shown("OfflineNotice"));
        network->set(Reachability::NotReachable);
        seconds(1.6);
    }
    EXPECT_EQ(played("alert"), 3) << "each outage after the connection came back sounds again";
}

TEST_F(OutsideWorld, TheRatePromptAtItsMilestonesUntilAnswered) {
    // Sets the level in both the record and the preference store, so the two agree whichever one
    // the prompt reads, then enters the world map afresh.
    auto promptAt = [&](int level) {
        game().record.level = level;
        rt.prefs().setInt("level", level);
        load(kWorldMap);
        return shown("RatePrompt");
    };
    EXPECT_FALSE(promptAt(6));
    // The fallback of -1 tells a key written as 0 from one that is missing.
    EXPECT_EQ(rt.prefs().getInt(RateManager::kRateOffKey, -1), 0) << "the key is written as 0 on creation";
    EXPECT_TRUE(promptAt(8));

    ASSERT_TRUE(press("ButtonLater"));
    EXPECT_FALSE(shown("RatePrompt"));
    EXPECT_FALSE(promptAt(8)) << "later: not again in this run";
    // 11 is a milestone, so only rateMostradoUnaVez holds the prompt back here. Once the flag is
    // cleared below, the same level prompts.
    EXPECT_FALSE(promptAt(11));
    game().crossSceneValues.rateMostradoUnaVez = false;  // the next start of the game
    EXPECT_TRUE(promptAt(11));

    ASSERT_TRUE(press("ButtonNoThanks"));
    EXPECT_EQ(rt.prefs().getInt(RateManager::kRateOffKey), 1);
    EXPECT_FALSE(promptAt(17));
    EXPECT_TRUE(opened().empty());

    // Only the key is put back, not rateMostradoUnaVez. That the prompt then comes at 25 shows
    // that ButtonNoThanks works through the key and leaves the flag clear.
    rt.prefs().setInt(RateManager::kRateOffKey, 0);
    ASSERT_TRUE(promptAt(25));
    ASSERT_TRUE(press("ButtonRateNow"));
    EXPECT_EQ(opened(), std::vector<std::string>{GameLinks::storePage()});
    EXPECT_FALSE(shown("RatePrompt"));
    EXPECT_EQ(rt.prefs().getInt(RateManager::kRateOffKey), 1);
    // With the flag cleared, the key alone accounts for the missing prompt at 28, which is a
    // milestone.
    game().crossSceneValues.rateMostradoUnaVez = false;
    EXPECT_FALSE(promptAt(28)) << "rated: never again";
}

TEST_F(OutsideWorld, TheRatePromptComesAtSevenLevelsAndNoOthers) {
    const std::set<int> milestones{5, 8, 11, 17, 25, 28, 33};
    // Runs past the last milestone, 33. Both things that silence the prompt are put back before
    // each load, otherwise the prompt at one level could hide the next.
    for (int level = 1; level <= 36; ++level) {
        game().crossSceneValues.rateMostradoUnaVez = false;
        rt.prefs().setInt(RateManager::kRateOffKey, 0);
        game().record.level = level;
        rt.prefs().setInt("level", level);
        load(kWorldMap);
        EXPECT_EQ(shown("RatePrompt"), milestones.count(level) == 1) << "level " << level;
    }
}

TEST(UrlOpener, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme is matched without regard to case, as the HTTPS row shows. A scheme without a
    // host, a space or a line break inside, and an address without a scheme are all refused.
    const Case cases[] = {
        {"http://127.0.0.1:8080/", true},  {"HTTPS://example.org/a?b=c#d", true}, {"mailto:team@example.org", true},
        {"file:///etc/passwd", false},     {"javascript:alert(1)", false},        {"ftp://example.org/", false},
        {"--help", false},                 {"http://", false},                    {"https://a b", false},
        {"http://a\nb", false},            {"", false},                            {"example.org", false},
    };
    kv::Trace::get().clear();
    // These tests have no fixture to switch the trace on, so capture is turned on here and off
    // again at the end.
    kv::Trace::get().setCapture(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(kv::UrlOpener::acceptable(c.url), c.ok);
        // Asks the opener as well as the rule, so the two cannot drift apart. Three of the twelve
        // rows pass, hence the three events expected below.
        EXPECT_EQ(kv::TraceUrlOpener().open(c.url), c.ok);
    }
    EXPECT_EQ(kv::Trace::get().ofKind("open-url").size(), 3u) << "refused addresses reach nobody";
    kv::Trace::get().setCapture(false);
    kv::Trace::get().clear();
}

TEST(UrlOpener, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    fs::path dir = fs::temp_directory_path() / ("korvalis-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path program = dir / "opener", args = dir / "args", planted = dir / "planted";
    {
        // The script writes each argument on a line of its own to a .part file and then renames
        // it. The args file therefore appears only once it is complete, and the wait below cannot
        // read half of it.
        std::ofstream s(program);
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args.string() << ".part'\nmv '"
          << args.string() << ".part' '" << args.string() << "'\n";
    }
    // Without the right to execute, the script could not be started.
    fs::permissions(program, fs::perms::owner_all);
    // What a shell would run if the address were ever pasted into a command line.
    const std::string touch = "touch${IFS}" + planted.string();
    // The command sits in four shell forms: $( ), backquotes, a semicolon and a pipe. It uses
    // ${IFS} for its space, because an address with a real space would be refused before reaching
    // the opener.
    const std::string url = "https://example.org/?q=$(" + touch + ")&x=`" + touch + "`;" + touch + "|" + touch;
    kv::DesktopUrlOpener opener(program.string());
    ASSERT_TRUE(opener.open(url));
    // open returns without waiting for the program, so the file is looked for up to 200 times, 10
    // ms apart: two seconds at most.
    for (int i = 0; i < 200 && !fs::exists(args); ++i) usleep(10'000);
    std::ifstream in(args);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), url + "\n") << "exactly one argument, byte for byte";
    EXPECT_FALSE(fs::exists(planted));

    // Removed so that its absence at the end shows that the refused file address never started the
    // script.
    fs::remove(args);
    EXPECT_FALSE(opener.open("file://" + planted.string()));
    EXPECT_FALSE(kv::DesktopUrlOpener((dir / "missing").string()).open("https://example.org/"))
        << "an opener that cannot start is reported";
    // Gives a script started by mistake a tenth of a second to leave its file before the check.
    usleep(100'000);
    EXPECT_FALSE(fs::exists(args));
    fs::remove_all(dir);
}

TEST(Reachability, TheNetworkManagerDecidesWhereItKnowsElseTheInterfaces) {
    using D = kv::DesktopReachability;
    EXPECT_EQ(D::fromNetworkManager(0, ""), std::nullopt) << "unknown: ask the interfaces";
    EXPECT_EQ(D::fromNetworkManager(1, ""), Reachability::NotReachable);
    EXPECT_EQ(D::fromNetworkManager(2, "802-11-wireless"), Reachability::NotReachable) << "a captive portal";
    EXPECT_EQ(D::fromNetworkManager(3, "802-3-ethernet"), Reachability::NotReachable) << "no way out";
    // Only state 4 counts as connected, and the connection type then decides the kind: gsm is
    // carrier data, ethernet the local network.
    EXPECT_EQ(D::fromNetworkManager(4, "802-3-ethernet"), Reachability::ReachableViaLocalNetwork);
    EXPECT_EQ(D::fromNetworkManager(4, "gsm"), Reachability::ReachableViaCarrierData);

    D::Interface lo{"lo", true, true, true, true}, eth{"eth0", true, true, false, true};
    // Copies of a working interface that each lose one property. Together with the loopback they
    // make a list that is not empty and still counts as offline.
    D::Interface down = eth, bare = eth;
    down.running = false;
    bare.hasAddress = false;
    EXPECT_EQ(D::fromInterfaces({}), Reachability::NotReachable);
    EXPECT_EQ(D::fromInterfaces({lo, down, bare}), Reachability::NotReachable);
    EXPECT_EQ(D::fromInterfaces({lo, eth}), Reachability::ReachableViaLocalNetwork);
}

TEST(OutsideWorldFlags, TheCommandLineSetsTheNetworkAndThePublishedVersion) {
    fs::path dir = fs::temp_directory_path() / ("korvalis-flags-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Runs the real program for 2.5 seconds in the main menu and returns its trace as one text.
    // The runs share a data folder and a trace path, so each trace is read before the next run
    // starts. The flags go last, where the bot's run gives --seconds again.
    auto run = [&](const std::string& flags) {
        const fs::path trace = dir / "trace.jsonl";
        KorvalisRun r = runKorvalis("--headless --scene 44 --seconds 2.5 --data-dir " + (dir / "data").string() +
                                    " --trace " + trace.string() + " " + flags);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        std::ifstream in(trace);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::string online = run("--latest-version 102");
    EXPECT_NE(online.find("userVersion is 101and latest version is 102"), std::string::npos);
    EXPECT_NE(online.find("Si hay internet :v"), std::string::npos);

    std::string offline = run("--latest-version 102 --offline");
    EXPECT_EQ(offline.find("\"download\""), std::string::npos) << "offline nothing is fetched";
    EXPECT_NE(offline.find("No hay internet"), std::string::npos);

    std::string plain = run("");
    EXPECT_NE(plain.find("userVersion is 101and latest version is 101"), std::string::npos)
        << "headless and unset, the published version is the installed one";

    // A bot puts the update notice away, without opening the page, and goes on to the hub.
    std::string bot = run("--autoplay --latest-version 102 --seconds 8");
    // The closing brace is part of the text searched for, so that build 1 is not confused with 10
    // or 12.
    EXPECT_NE(bot.find("\"ev\":\"scene\",\"build\":1}"), std::string::npos);
    EXPECT_EQ(bot.find("\"open-url\""), std::string::npos);
    fs::remove_all(dir);
}

namespace {
// A loopback HTTP server that answers each path with a fixed reply, one
// connection at a time, until it is destroyed.
class TinyHttpServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reports it.
    // Listening begins before the thread starts, which lets a client connect as soon as the
    // constructor returns; its connection waits in the queue.
    explicit TinyHttpServer(std::map<std::string, std::string> replies) : replies_(std::move(replies)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), len) == 0 && listen(fd_, 8) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the shutdown makes the blocked accept fail, serve then returns, and only
    // after that can join finish.
    ~TinyHttpServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void serve() {
        for (;;) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            ssize_t n = read(c, buf, sizeof buf - 1);
            std::string request(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
            // For "GET /version HTTP/1.1" the path begins at 4 and the next space is at 12, so 12
            // - 4 = 8 characters are taken: "/version".
            std::string path = request.substr(4, request.find(' ', 4) - 4);  // after "GET "
            auto it = replies_.find(path);
            // A path without a reply of its own gets a 404, which is how /missing fails in the
            // test below.
            std::string reply = it != replies_.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            (void)!write(c, reply.data(), reply.size());
            close(c);
        }
    }
    std::map<std::string, std::string> replies_;
    int fd_ = -1, port_ = 0;
    std::thread thread_;
};

// The length is taken from the body, so even the oversized reply is announced truthfully.
// Connection: close matches serve, which answers one request per connection.
std::string ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}
}  // namespace

TEST(TextDownload, TheTextComesOverHttpAndFailuresSayWhy) {
    // /moved has no text of its own, so reading 102 from it proves that the redirect was followed.
    // /huge is a single byte over the limit.
    TinyHttpServer server({
        {"/version", ok("102\n")},
        {"/moved", "HTTP/1.1 302 Found\r\nLocation: /version\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {"/huge", ok(std::string(kv::CurlTextDownload::kMaxBytes + 1, '1'))},
    });
    const std::string base = server.base();
    {
        kv::CurlTextDownload curl;
        // start returns before the transfer is over, so the result is polled up to 500 times, 10
        // ms apart: five seconds at most.
        auto fetch = [&](const std::string& url) {
            auto r = curl.start(url);
            for (int i = 0; i < 500 && !r->done(); ++i) usleep(10'000);
            EXPECT_TRUE(r->done()) << url;
            return r;
        };
        for (const char* path : {"/version", "/moved"}) {
            auto r = fetch(base + path);
            EXPECT_TRUE(r->ok()) << path << ": " << r->error();
            EXPECT_EQ(r->text(), "102\n");
        }
        // Three different causes of failure: an error status, a text over the limit, and an
        // address that is not HTTP. Each must leave a reason as well as the failed state.
        for (const std::string& url : {base + "/missing", base + "/huge", std::string("file:///etc/hostname")}) {
            auto r = fetch(url);
            EXPECT_FALSE(r->ok()) << url;
            EXPECT_FALSE(r->error().empty()) << url;
        }
    }
}

// What is shared reaches other people: the game's public page, never the backend this machine
// runs on a loopback port.
TEST(GameLinksShared, AreThePublicPageWhateverTheBackend) {
    // followBackend changes a setting that outlives this test, so the earlier address is kept and
    // put back at the end.
    const std::string before = GameLinks::backend();
    GameLinks::followBackend("http://127.0.0.1:52733");
    EXPECT_EQ(GameLinks::storePage(), "https://korvalis.io/");
    EXPECT_EQ(GameLinks::trailer(), "https://korvalis.io/#trailer");
    EXPECT_EQ(GameLinks::latestVersionText(), "http://127.0.0.1:52733/version") << "fetched, not shared";
    GameLinks::followBackend(before);
}
