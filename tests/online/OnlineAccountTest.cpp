// The hub's account, cloud save and leaderboard through the game's own backend
// manager and HTTP client, against a real server on this machine.
#include "OnlineFixture.h"
#include "content/Palette.h"
#include "online/CloudRecord.h"
#include "platform/ui/Image.h"
#include "state/CrossSceneState.h"
#include "state/ProgressSaver.h"

namespace {

// Drives the hub's panels as a player would, against a live server, and checks what reaches the
// screen, the game record, the device's two stores and the cloud. Calling startRun again with the
// same device name models a restart over the same stored data; another name models a second
// device. Answers are delivered only as frames run, so an action that sends a request is followed
// by settle (account does this itself) before its outcome is checked. The trace is emptied by each
// startRun, so log checks cover the current run alone.
constexpr const char* kResetRecord =
    "0|5|5000|0|0|0|0|1|0|0|0|0|0|1|1|0|2|0|0|0|0|0|5|0|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

}  // namespace

TEST_F(Online, RegistrationNeedsSixCharactersAndOnlyTheFirstAccountKeepsTheLocalProgress) {
    startRun("phone");
    game->record.platino = 12345;
    // Stored before any account exists, so that the first registration finds local progress to
    // take.
    ProgressSaver::Save_platino(*rt);

    struct Case {
        const char* email;
        const char* password;
        const char* message;
        int platinoAfter;
    };
    const Case cases[] = {
        {"first@example.org", "12345", "Password is too short!", 12345},
        {"first@example.org", "123456", "Registered and logged in!", 12345},  // takes the local progress
        {"second@example.org", "abcdefg", "Registered and logged in!", 5000},  // starts from the reset values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        account("RegisterButton", c.email, c.password);
        EXPECT_EQ(text("messageTextPanelLoginPF"), c.message);
        EXPECT_EQ(game->record.platino, c.platinoAfter);
    }
    EXPECT_TRUE(BackendManager::IsSignedIn(*rt));
    EXPECT_EQ(stored(BackendManager::kEmailKey), "second@example.org");
    auto token = stored(BackendManager::kPasswordKey);
    ASSERT_TRUE(token);
    EXPECT_NE(*token, "abcdefg") << "the device keeps the backend's token, never the password";
    EXPECT_EQ(token->size(), 64u);

    // Each account's cloud copy, read by signing in on another device.
    for (auto [email, password, platino] : {std::tuple{"first@example.org", "123456", 12345},
                                            std::tuple{"second@example.org", "abcdefg", 5000}}) {
        SCOPED_TRACE(email);
        // Both passes use the same tablet folder, so the second also shows that one account's
        // download replaces the other's values: the stored 12345 becomes 5000.
        startRun("tablet");
        account("LoginButton", email, password);
        EXPECT_EQ(text("messageTextPanelLoginPF"), "Logged in!");
        EXPECT_EQ(game->record.platino, platino);
        EXPECT_EQ(rt->prefs().getInt("platino"), platino) << "the download is saved";
    }
    // The trace holds only the last tablet run, the second account's, so this is the download of
    // the reset values; the third field is the 5000 checked above.
    EXPECT_TRUE(kv::Trace::get().hasLog(std::string("Exitosamente se Bajo de la nube:  ") + kResetRecord + " "));
    // The same last run is searched, the one in which abcdefg was typed into the form. The token
    // looked for is the one the phone stored.
    for (const auto& e : kv::Trace::get().ofKind("log")) {
        EXPECT_EQ(e.str("text").find("abcdefg"), std::string::npos) << e.str("text");
        EXPECT_EQ(e.str("text").find(*token), std::string::npos) << e.str("text");
    }
}

TEST_F(Online, TheNextStartSignsInByDeviceTokenAndARefusedTokenIsDropped) {
    startRun("phone");
    account("RegisterButton", "me@example.org", "secret1");
    game->record.level = 7;
    ProgressSaver::Save_level(*rt);
    BackendManager::UploadRecord(*rt);
    settle();
    // The expected line is encoded from the record itself, so the check does not depend on what
    // the other fields hold.
    EXPECT_TRUE(kv::Trace::get().hasLog("Exitosamente se guardo en la nube:  " + CloudRecord::encode(game->record) + " "));
    // Progress made here but never uploaded: the download at the next start overwrites it.
    rt->prefs().setInt("level", 2);

    startRun("phone");
    // Nothing is pressed or typed in this run. The sign-in comes from the stored e-mail and token
    // alone, and the level 7 from the cloud, since the store was left at 2.
    EXPECT_TRUE(kv::Trace::get().hasLog("Correo usuario y pass existe: True"));
    EXPECT_TRUE(kv::Trace::get().hasLog("Se ha llamado OnAutoLoginSuccess"));
    EXPECT_TRUE(BackendManager::IsSignedIn(*rt));
    EXPECT_EQ(game->record.level, 7);

    // Copied now because the deletion removes the stored token; it is put back further down to
    // play the part of another device's copy.
    const auto token = stored(BackendManager::kPasswordKey);
    ASSERT_TRUE(token);
    ASSERT_TRUE(press("AccountButton"));
    ASSERT_TRUE(press("abrirPanelDeleteButton"));
    ASSERT_TRUE(press("StartDeletePlayerButton"));
    settle();
    EXPECT_EQ(text("messageDeletePanelPF"), "You successfully deleted your game data!");
    EXPECT_EQ(game->record.level, 7) << "the local progress stays";
    EXPECT_FALSE(BackendManager::IsSignedIn(*rt)) << "signed out with the account, not at the next refusal";
    EXPECT_FALSE(stored(BackendManager::kPasswordKey));

    // The account is gone, and its token with it: one kept elsewhere (another device of the
    // account) is refused at its next start and dropped.
    rt->credentials().save(BackendManager::kPasswordKey, *token);
    // The new run opens the same credential file, so the token saved just above is the one it
    // presents.
    startRun("phone");
    EXPECT_FALSE(BackendManager::IsSignedIn(*rt));
    EXPECT_TRUE(kv::Trace::get().hasLog("PF Error: Invalid e-mail address or password."));
    EXPECT_FALSE(stored(BackendManager::kPasswordKey));
    EXPECT_EQ(stored(BackendManager::kEmailKey), "me@example.org");
    EXPECT_EQ(LayoutWidgets::get(BackendManager::shared(*rt).Instance.get()->emailInput), "me@example.org") << "kept for the form";
    // With the refused token dropped, the e-mail that was kept is not enough for an automatic
    // log-in.
    startRun("phone");
    EXPECT_FALSE(kv::Trace::get().hasLog("Correo usuario y pass existe: True"));
}

TEST_F(Online, ALostKeyFileIsSaidAndThePlayerAskedToSignInAgain) {
    startRun("phone");
    account("RegisterButton", "me@example.org", "secret1");
    // The run ends first, so that its credential store is gone before the key file is removed. The
    // credentials database stays, which leaves a saved sign-in that cannot be read.
    endRun();
    std::filesystem::remove(dir / "phone" / "credentials.key");
    startRun("phone");
    EXPECT_FALSE(BackendManager::IsSignedIn(*rt));
    // Looks the panel up afresh at each call, because startRun replaces the runtime and the
    // manager's instance with it.
    auto message = [&] { return LayoutWidgets::get(BackendManager::shared(*rt).Instance.get()->loginPanelMessage); };
    EXPECT_EQ(message(), "Please sign in again");
    EXPECT_TRUE(kv::Trace::get().hasLog("The saved sign-in could not be read; the player is asked to sign in again"));
    startRun("phone");
    EXPECT_NE(message(), "Please sign in again") << "said once, for the sign-in that was lost";
}

TEST_F(Online, ACloudRecordIsTakenWholeOrNotAtAll) {
    startRun("phone");
    account("RegisterButton", "me@example.org", "secret1");
    std::string fields42;
    // Gives 11 followed by 41 zeros; the cases add the 43rd field. Cutting off the first two
    // characters lets another level take the place of the 11.
    for (int i = 0; i < 42; ++i) fields42 += (i ? "|" : "") + std::to_string(i == 0 ? 11 : 0);
    struct Case {
        std::string record;
        int levelAfter;
    };
    // Every record carries a different level, so the level afterwards tells which one was taken.
    // The order matters: the refused 13 and 14 must leave the 12 of the second row in place.
    const Case cases[] = {
        {fields42 + "|9", 11},
        {"12" + fields42.substr(2) + "|9|99|junk", 12},  // more fields: the first 43
        {"13" + fields42.substr(2), 12},                 // one field short: refused
        {"14" + fields42.substr(2) + "|x", 12},          // not an integer: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Written straight through the signed-in client rather than by UploadRecord, which encodes
        // the game's own record and so could not supply these malformed ones.
        client->updateUserData({{BackendManager::kDataKey, c.record}}, [] {}, [](const BackendError& e) {
            ADD_FAILURE() << e.errorMessage;
        });
        // The upload must be answered before the download asks for the record, or the previous
        // row's record could come back.
        settle();
        BackendManager::DownloadRecord(*rt);
        settle();
        EXPECT_EQ(game->record.level, c.levelAfter);
        EXPECT_EQ(rt->prefs().getInt("level"), c.levelAfter);
    }
}

TEST_F(Online, NamesAndTheLeaderboards) {
    startRun("phone");
    // Other players, straight through a client of their own.
    HttpBackendClient other(server->baseUrl(), kTitle);
    // Registering signs this client in as the new player, and the name and score apply to whoever
    // is signed in. That is why the registration is waited for before they are sent. Scores run
    // from 100 for Pilot0 to 1200 for Pilot11.
    for (int i = 0; i < 12; ++i) {
        other.registerWithEmail("p" + std::to_string(i) + "@example.org", "password", [](const BackendLogin&) {},
                                [](const BackendError& e) { ADD_FAILURE() << e.errorMessage; });
        other.waitForAnswers();
        frames(1);
        other.updateDisplayName("Pilot" + std::to_string(i), [](const std::string&) {}, [](const BackendError&) {});
        other.updateStatistic(BackendManager::kStatistic, 100 * (i + 1), [] {}, [](const BackendError&) {});
        other.waitForAnswers();
        frames(1);
    }

    account("RegisterButton", "me@example.org", "secret1");
    BackendManager& pf = *BackendManager::shared(*rt).Instance.get();
    ASSERT_TRUE(press("LeaderboardButton"));
    EXPECT_TRUE(pf.namePanel.get()->activeInHierarchy()) << "a name first";

    // The first name is free; a taken one is refused; the next costs 20000 PL; too little is refused at once.
    game->record.platino = 25000;
    struct Case {
        const char* name;
        bool given;  // the name is now the player's
        int coins, platino;
        const char* error;
    };
    // Only one paid change fits: 25000 - 20000 = 5000, which is too little for Commodore. A
    // refusal takes no platino and leaves coins as it was, while each name given adds one coin.
    const Case cases[] = {
        {"Pilot3", false, 0, 25000, "This display name is already taken."},
        {"Captain", true, 1, 25000, ""},
        {"Admiral", true, 2, 5000, ""},
        {"Commodore", false, 2, 5000, ""},  // refused before any request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened by hand for each row, so that no row depends on how the previous one left the
        // panel.
        pf.namePanel.get()->setActive(true);
        type("nameInput", c.name);
        ASSERT_TRUE(press("SubmitNicknameButton"));
        settle();
        EXPECT_EQ(game->record.coins, c.coins);
        EXPECT_EQ(game->record.platino, c.platino);
        EXPECT_EQ(BackendManager::shared(*rt).userNickName == c.name, c.given);
        EXPECT_EQ(LayoutWidgets::get(pf.nameError), c.error);
        // Cleared so that an empty error in the next row means none was set there, not that an old
        // one was overlooked.
        LayoutWidgets::set(pf.nameError, "");
    }
    EXPECT_TRUE(pf.nameChangeCostText.get()->activeInHierarchy());

    game->crossSceneValues.score = 650;  // between Pilot5 (600) and Pilot6 (700)
    // The score has to reach the server before the leaderboard is asked for, hence the settle that
    // follows.
    BackendManager::ReportScore(*rt);
    settle();
    game->crossSceneValues.leaderboardLlamado = false;
    ASSERT_TRUE(press("LeaderboardButton"));
    settle();
    // Reads a list as text: the cells of each row (place, name, score) and then a mark, "own" when
    // the row's image has the own-row colour.
    auto rows = [&](const kv::Ref<kv::Object>& list) {
        std::vector<std::vector<std::string>> out;
        for (kv::Object* row : list.get()->children()) {
            std::vector<std::string> cells;
            for (kv::Object* cell : row->children()) cells.push_back(LayoutWidgets::get(cell->ref()));
            cells.push_back(row->get<kv::Image>()->color == Palette::Ui::ownRow ? "own" : "");
            out.push_back(cells);
        }
        return out;
    };
    auto top = rows(pf.leaderboardParent);
    // Thirteen players have a score, so three drop off. Pilot11 down to Pilot6 take places 1 to 6,
    // Admiral is 7th, and Pilot5 to Pilot3 fill 8 to 10.
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top[0], (std::vector<std::string>{"1", "Pilot11", "1200", ""}));
    EXPECT_EQ(top[6], (std::vector<std::string>{"7", "Admiral", "650", ""})) << "marked only among the neighbours";
    EXPECT_EQ(top[9], (std::vector<std::string>{"10", "Pilot3", "400", ""}));
    auto around = rows(pf.myLeaderboardParent);
    ASSERT_EQ(around.size(), 9u);
    // Counted because the checks inside the loop would never run, and so never fail, if no row
    // were marked.
    int own = 0;
    for (const auto& r : around) {
        if (r[3] != "own") continue;
        ++own;
        EXPECT_EQ(r[1], "Admiral");
        EXPECT_EQ(r[2], "650");
        EXPECT_EQ(r[0], "7");
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(Palette::Ui::ownRow, kv::Color::bytes(215, 3, 143, 255));

    // Another account on this device has no name yet: the old one goes, and the leaderboard asks again.
    account("RegisterButton", "other@example.org", "secret2");
    EXPECT_EQ(BackendManager::shared(*rt).userNickName, "");
    EXPECT_FALSE(pf.displayNameText.get()->activeSelf());
    // Hidden first, so that finding it open afterwards is the button's doing.
    pf.namePanel.get()->setActive(false);
    game->crossSceneValues.leaderboardLlamado = false;
    ASSERT_TRUE(press("LeaderboardButton"));
    EXPECT_TRUE(pf.namePanel.get()->activeInHierarchy());
    // Signing in to the named account again brings its name back.
    account("LoginButton", "me@example.org", "secret1");
    EXPECT_EQ(BackendManager::shared(*rt).userNickName, "Admiral");
}

TEST_F(Online, AnUnreachableServerChangesNothing) {
    startRun("phone");
    account("RegisterButton", "me@example.org", "secret1");
    auto token = stored(BackendManager::kPasswordKey);
    game->record.platino = 777;
    ProgressSaver::Save_platino(*rt);

    // Same data folder, but an address where nothing listens: the automatic log-in has a good
    // token and gets no answer.
    startRun("phone", "http://127.0.0.1:" + std::to_string(closedPort()));
    EXPECT_TRUE(kv::Trace::get().hasLog(std::string("PF Error: ") + HttpBackendClient::kUnreachable));
    EXPECT_EQ(stored(BackendManager::kPasswordKey), token) << "no answer is not a refusal";
    // The password is the right one, so the connection is the only thing that can fail here.
    account("LoginButton", "me@example.org", "secret1");
    EXPECT_EQ(text("messageTextPanelLoginPF"), HttpBackendClient::kUnreachable);
    EXPECT_FALSE(BackendManager::IsSignedIn(*rt));
    // This run began with a fresh game and no download, so 777 was read back from the phone's own
    // store.
    EXPECT_EQ(game->record.platino, 777);
    EXPECT_EQ(stored(BackendManager::kPasswordKey), token);
}
