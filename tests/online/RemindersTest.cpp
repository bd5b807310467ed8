// Reminders: the two a start of the main menu schedules (moved, not piled up,
// on later starts), the desktop's transient timer, and the reminders kept in
// the store where no user service manager runs.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "content/SceneId.h"
#include "online/ReminderScheduler.h"
#include "online/DesktopReminders.h"
#include "online/TracedReminders.h"
#include "platform/RuntimeFixture.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/MenuScenes.h"
#include "support/FreshGameState.h"

namespace {

// Copies come back in the order the requests were traced, so index 0 is the earliest. The trace is
// not cleared between menu starts, so a count covers every start of the test so far.
std::vector<kv::TraceEvent> requests(const char* request) {
    std::vector<kv::TraceEvent> out;
    for (auto& e : kv::Trace::get().ofKind("reminder"))
        if (e.str("request") == request) out.push_back(e);
    return out;
}

class MenuReminders : protected FreshGameState, public RuntimeTest {
protected:
    // The game state is made before the scenes are registered, and both need rt, which the
    // RuntimeTest base has already built by the time this body runs.
    MenuReminders() {
        newGame(rt);
        MenuScenes::registerAll(rt);
    }
    ~MenuReminders() override = default;
    void openMenu() {
        rt.loadSceneNow(scene::MainMenu);
        frames(1);
    }
};

TEST_F(MenuReminders, EachStartSchedulesADayAndThreeDaysOnAndLaterStartsMoveThem) {
    openMenu();
    auto channels = requests("channel");
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].str("channel"), "channel_id");
    EXPECT_EQ(channels[0].str("name"), "Notification channel");
    EXPECT_EQ(channels[0].str("description"), "Reminder notification");
    EXPECT_EQ(channels[0].fields.at("importance"), 3);
    auto sent = requests("send");
    ASSERT_EQ(sent.size(), 2u);
    // The order counts: the day's reminder goes out first and the three days' one second, and the
    // two stored identifiers below are matched to that order.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i].str("channel"), "channel_id");
        EXPECT_EQ(sent[i].str("title"), "Hey gunner!");
        EXPECT_EQ(sent[i].str("text"), "Our colonies need you to protect them!");
        EXPECT_EQ(sent[i].fields.at("hours"), i == 0 ? 24 : 72);
    }
    // Read before the second openMenu, so this one request belongs to a single start.
    EXPECT_EQ(requests("cancel-displayed").size(), 1u);
    // The identifiers outlive the menu in the preferences; the second start below updates the
    // reminders under these same identifiers.
    EXPECT_EQ(rt.prefs().getString(ReminderScheduler::kFirstIdKey), sent[0].str("id"));
    EXPECT_EQ(rt.prefs().getString(ReminderScheduler::kSecondIdKey), sent[1].str("id"));

    openMenu();
    // Two is the total over both starts; sending afresh would have made it four.
    EXPECT_EQ(requests("send").size(), 2u) << "still waiting: moved, not sent again";
    auto moved = requests("update");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].str("id"), sent[0].str("id"));
    EXPECT_EQ(moved[1].fields.at("hours"), 72);
}

// The desktop's service, kept from the real desktop: no session bus, and a
// runtime folder without a user service manager.
class DesktopRemindersTest : public ::testing::Test {
protected:
    DesktopRemindersTest() {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() / ("korvalis-reminders-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        keep("XDG_RUNTIME_DIR", dir.string());
        // Nothing creates a socket at this path, so a connection to the session bus cannot
        // succeed.
        keep("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir / "no-bus").string());
    }
    ~DesktopRemindersTest() override {
        // A variable that was not set before is removed again rather than left empty, since a
        // program can tell the two apart.
        for (auto& [name, value] : saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        std::filesystem::remove_all(dir);
    }
    void keep(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer hold it afterwards.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::filesystem::path dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    // Kept in memory and handed to more than one DesktopReminders, it plays the store that
    // survives a restart of the game.
    kv::MemoryPreferenceStore prefs;
};

TEST_F(DesktopRemindersTest, ATimerPostsTheNotificationThroughTheBusWithAnArgumentVector) {
    // The text is full of characters a shell would act on. Finding it unchanged in the vector
    // shows that no quoting or splitting took place.
    const Reminder r{"Hey Gunner!", "The Shields Factory is ready; go & claim \"it\" $(now)", std::chrono::hours(3)};
    auto argv = DesktopReminders::timerCommand("korvalis-reminder-0a1b", r, "channel_id", "/usr/bin/busctl");
    // Whole arguments are compared, not parts of them, so a text glued to another word would not
    // be found.
    auto has = [&](const std::string& a) { return std::find(argv.begin(), argv.end(), a) != argv.end(); };
    EXPECT_EQ(argv.front(), "systemd-run");
    EXPECT_TRUE(has("--user"));
    EXPECT_TRUE(has("--unit=korvalis-reminder-0a1b"));
    // Three hours are 3 * 3600 = 10800 seconds.
    EXPECT_TRUE(has("--on-active=10800s"));
    EXPECT_TRUE(has("Notify"));
    EXPECT_TRUE(has(r.title));
    EXPECT_TRUE(has(r.text)) << "the text travels as one argument, quotes and all";
    EXPECT_TRUE(has("channel_id"));
}

TEST_F(DesktopRemindersTest, WithoutAServiceManagerAReminderWaitsInTheStoreUntilItIsDue) {
    ASSERT_FALSE(DesktopReminders::userManagerRuns());
    DesktopReminders desk(prefs);
    const std::string later = desk.send({"Hey gunner!", "Our colonies need you to protect them!", std::chrono::hours(24)},
                                        "channel_id");
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(desk.status(later), ReminderStatus::Scheduled);
    const std::string moved = desk.update(later, {"Hey gunner!", "Moved", std::chrono::hours(72)}, "channel_id");
    // The identifier stays the same and the list keeps one entry: an update replaces the waiting
    // reminder instead of adding a second.
    EXPECT_EQ(moved, later);
    EXPECT_EQ(nlohmann::json::parse(prefs.getString(DesktopReminders::kPendingKey)).size(), 1u);

    // One come due while the game was closed is shown at the next start and forgotten.
    auto list = nlohmann::json::parse(prefs.getString(DesktopReminders::kPendingKey));
    // send takes a delay counted from now, so an entry whose time has already passed is put into
    // the stored list by hand.
    list.push_back({{"id", "pending-00ff"}, {"title", "t"}, {"text", "x"}, {"channel", "channel_id"}, {"due", 1}});
    prefs.setString(DesktopReminders::kPendingKey, list.dump());
    // A second object on the same preferences stands for the next start of the game.
    DesktopReminders nextStart(prefs);
    nextStart.showDue();
    // Delivered is the answer for a pending identifier that is no longer in the list; the one
    // still waiting stays Scheduled.
    EXPECT_EQ(nextStart.status("pending-00ff"), ReminderStatus::Delivered);
    EXPECT_EQ(nextStart.status(later), ReminderStatus::Scheduled);
}

TEST_F(DesktopRemindersTest, AStoredListOrIdentifierThatIsNotOursIsLeftAlone) {
    DesktopReminders desk(prefs);
    // Three ways to be wrong: text that does not parse, an object where a list belongs, and a list
    // whose entries have the wrong types.
    for (const char* stored : {"not json", "{\"id\":1}", "[1, \"x\", {\"due\": \"soon\"}]"}) {
        prefs.setString(DesktopReminders::kPendingKey, stored);
        desk.showDue();
        EXPECT_EQ(desk.status("pending-1"), ReminderStatus::Delivered);
    }
    // Never handed to a program: an option, a path, another program's unit.
    for (const char* id : {"--help", "../../x", "korvalis-reminder-; rm", "dbus.service"})
        EXPECT_EQ(desk.status(id), ReminderStatus::Unknown) << id;
}

}  // namespace
