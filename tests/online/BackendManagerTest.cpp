// The backend manager: a signed-out player uploads nothing and keeps every
// leaderboard point under "score"; the cloud record's text form; the checks
// made before any request.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "audio/SoundEffectPlayer.h"
#include "online/CloudRecord.h"
#include "online/OfflineBackendClient.h"
#include "online/BackendManager.h"
#include "platform/RuntimeFixture.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/CrossSceneState.h"
#include "state/Player.h"
#include "support/FreshGameState.h"

namespace {

// Records what the game asks; answers on the next frame, as a real client would.
struct FakeBackend : BackendClient {
    bool signedIn = false;
    bool statisticsFail = false;
    std::vector<UserData> uploads;
    std::vector<int> statistics;
    int registrations = 0;

    // Queues the answer on the current runtime instead of calling it at once, so a test can look
    // at the state between request and answer before it runs a frame.
    void later(std::function<void()> fn) { kv::Runtime::current().postToMainThread(std::move(fn)); }
    bool isSignedIn() const override { return signedIn; }
    // Counts the request and leaves both callbacks uncalled, which is enough to tell whether a
    // registration got past the manager's own checks.
    void registerWithEmail(const std::string&, const std::string&, LoggedIn, Failure) override { ++registrations; }
    void loginWithEmail(const std::string&, const std::string&, bool, LoggedIn, Failure) override {}
    void loginWithDeviceToken(const std::string&, const std::string&, bool, LoggedIn, Failure) override {}
    void sendRecoveryEmail(const std::string&, const std::string&, Done, Failure) override {}
    void updateUserData(const UserData& d, Done ok, Failure) override {
        uploads.push_back(d);
        later(ok);
    }
    void getUserData(std::function<void(const UserData&)>, Failure) override {}
    void updateStatistic(const std::string&, int value, Done ok, Failure fail) override {
        // Noted before the outcome is chosen, so a refused value can be checked as well as an
        // accepted one.
        statistics.push_back(value);
        // The failure callback is captured by copy, because the parameter is gone when the queued
        // answer runs a frame later.
        if (statisticsFail) later([fail] { fail({"Service unavailable"}); });
        else later(ok);
    }
    void getLeaderboard(const std::string&, int, int, std::function<void(const Entries&)>, Failure) override {}
    void getLeaderboardAroundPlayer(const std::string&, int, std::function<void(const Entries&)>, Failure) override {}
    void updateDisplayName(const std::string&, std::function<void(const std::string&)>, Failure) override {}
    void deletePlayer(Done, Failure) override {}
};

// The fake client is a member with an initialiser, so it exists before the constructor body hands
// it to the manager. The test and the manager work on the same object, which lets a test switch
// signedIn or statisticsFail at any moment.
class Backend : protected FreshGameState, public RuntimeTest {
protected:
    Backend() {
        newGame(rt);
        resetAll();
        BackendManager::useClient(rt, backend);
    }
    ~Backend() override { resetAll(); }
    void resetAll() { newGame(rt); }
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
};

}  // namespace

TEST_F(Backend, SignedOutNothingIsUploadedAndPointsAddUpUnderScore) {
    BackendManager::UploadRecord(rt);
    BackendManager::DownloadRecord(rt);
    EXPECT_TRUE(kv::Trace::get().hasLog("No se subira data pues no esta loggeado"));
    EXPECT_TRUE(kv::Trace::get().hasLog("No se bajara data pues no esta loggeado"));

    game().record.score = 200;  // points of an earlier level, still waiting
    game().crossSceneValues.score = 300;
    // False means nothing was sent. The level's points move to the record instead: 200 + 300 =
    // 500, and the next call adds 50 to make 550. The cross-scene score must go back to 0 each
    // time, or the same points would be counted again.
    EXPECT_FALSE(BackendManager::ReportScore(rt));
    game().crossSceneValues.score = 50;
    EXPECT_FALSE(BackendManager::ReportScore(rt));
    // Lets queued work run first, so that the empty lists below also rule out a late request.
    frames(2);
    EXPECT_EQ(game().record.score, 550);
    EXPECT_EQ(rt.prefs().getInt("score"), 550);
    EXPECT_EQ(game().crossSceneValues.score, 0);
    EXPECT_TRUE(backend->uploads.empty());
    EXPECT_TRUE(backend->statistics.empty());
}

TEST_F(Backend, TheOfflineClientIsNeverSignedInAndRefusesEveryRequestLater) {
    OfflineBackendClient offline;
    EXPECT_FALSE(offline.isSignedIn());
    std::string message;
    // The callback writes to a local variable by reference, so message has to live until the frame
    // below has delivered the refusal.
    offline.updateStatistic(BackendManager::kStatistic, 10, [] {}, [&](const BackendError& e) { message = e.errorMessage; });
    EXPECT_TRUE(message.empty());
    frames(1);
    EXPECT_EQ(message, OfflineBackendClient::kNoServer);
}

TEST_F(Backend, AReportSendsTheWaitingPointsAndAFailureKeepsAllOfThem) {
    backend->signedIn = true;
    // Both rounds send 200 + 300 = 500. Accepted, nothing is left; refused, the whole 500 returns
    // to the record, so the 200 that were waiting before are not lost either.
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "refused" : "accepted");
        backend->statisticsFail = fails;
        backend->statistics.clear();
        game().record.score = 200;
        game().crossSceneValues.score = 300;
        // True says that the report was sent, not that it was accepted, so it is expected in both
        // rounds.
        EXPECT_TRUE(BackendManager::ReportScore(rt));
        EXPECT_EQ(backend->statistics, std::vector<int>{500});
        // The waiting points leave the record before the answer is in, so another report made in
        // between would not send them twice.
        EXPECT_EQ(game().record.score, 0) << "cleared once sent";
        // The answer arrives with this frame; the refused points come back to the record here and
        // are saved.
        frames(1);
        EXPECT_EQ(game().crossSceneValues.score, 0);
        EXPECT_EQ(game().record.score, fails ? 500 : 0);
        EXPECT_EQ(rt.prefs().getInt("score"), game().record.score);
    }
    EXPECT_TRUE(kv::Trace::get().hasLog("Puntuacion subida al Leaderboard exitosamente"));
    EXPECT_TRUE(kv::Trace::get().hasLog("Fallo al intentar subir el leaderboard"));
}

TEST_F(Backend, SignedInTheWholeRecordIsUploadedUnderDatos) {
    backend->signedIn = true;
    BackendManager::UploadRecord(rt);
    ASSERT_EQ(backend->uploads.size(), 1u);
    // Compared with the encoder's own text, so this checks which record goes under which key; the
    // text form itself is pinned down in the next test.
    EXPECT_EQ(backend->uploads[0].at(BackendManager::kDataKey), CloudRecord::encode(game().record));
}

TEST_F(Backend, TheCloudRecordOfResetValuesAndWhatADownloadMayHold) {
    Player::ResetPlayerValues(rt);
    // Spells out the text in full because the position of a number is its only label: moving a
    // field would make stored records load into the wrong places.
    EXPECT_EQ(BackendManager::RecordToUpload(rt),
              "0|5|5000|0|0|0|0|1|0|0|0|0|0|1|1|0|2|0|0|0|0|0|5|0|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");

    std::string cloud;
    // Each value gives away its position: field 2 gets 102 and field 42 gets 142, so a shifted
    // field would be noticed. Field 0, the level, gets 40 because it has to stay within its range
    // to come back unchanged.
    for (int i = 0; i < Player::kFieldCount; ++i) cloud += std::to_string(i == 0 ? 40 : i + 100) + "|";
    // Text after the known fields is ignored, even when it is no number. The reset left no points
    // waiting, so the score arrives as 142 with nothing added.
    BackendManager::SplitDownloadedRecord(rt, cloud + "77|junk");
    EXPECT_EQ(game().record.level, 40);
    EXPECT_EQ(game().record.platino, 102);
    EXPECT_EQ(game().record.score, 142);
    EXPECT_EQ(rt.prefs().getInt("score"), 142) << "every field is saved";

    // Cutting five characters takes off the last field with its bars, such as "|142|", so the
    // replacement brings the field count back up and the bad number alone is the reason to refuse.
    const std::string refused[] = {
        "1|2|3",                                   // too few fields
        cloud.substr(0, cloud.size() - 5) + "|x",  // a field that is not a number
        cloud.substr(0, cloud.size() - 5) + "| 7", // nor one with a space
        "",
    };
    for (const auto& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CloudRecord::decode(text));
        // A refused text must leave the record as it was, so level 40 from the good download above
        // is still there after each one.
        BackendManager::SplitDownloadedRecord(rt, text);
        EXPECT_EQ(game().record.level, 40) << "the local progress stays";
    }
}

TEST_F(Backend, ARegistrationNeedsAPasswordOfSixCharacters) {
    kv::Object& hub = rt.create("Hub");
    auto& pf = hub.add<BackendManager>();
    kv::Object& password = rt.create("Password", &hub);
    auto& typed = password.add<kv::Text>();
    kv::Object& message = rt.create("Message", &hub);
    message.add<kv::Text>();
    // No scene wires the panel here, so the test connects the input and message objects itself
    // before the button is used.
    pf.passwordInput = password.ref();
    pf.loginPanelMessage = message.ref();
    EXPECT_EQ(BackendManager::shared(rt).Instance.get(), &pf);

    for (const char* tooShort : {"12345", "\u00e4\u00f6\u00fc\u00df\u00e9"}) {  // five characters, the second in ten bytes
        // The length is counted in characters: a count of bytes would see ten in the second
        // password and let it through.
        typed.text = tooShort;
        pf.RegisterButton();
    }
    // The length check comes before the request, so neither short password reaches the client.
    EXPECT_EQ(backend->registrations, 0);
    EXPECT_EQ(message.get<kv::Text>()->text, "Password is too short!");
    typed.text = "123456";
    pf.RegisterButton();
    EXPECT_EQ(backend->registrations, 1);
}

TEST_F(Backend, PointsWaitingAtSignInAddToTheDownloadedScoreAndGoUp) {
    backend->signedIn = true;
    game().record.score = 2500;  // an achievement claimed while signed out
    ProgressRecord cloud;
    cloud.score = 100;
    cloud.platino = 9000;
    // The download replaces platinum with the cloud's 9000 but adds up the score, 100 + 2500 =
    // 2600, as the waiting points were never part of the cloud's total.
    BackendManager::SplitDownloadedRecord(rt, CloudRecord::encode(cloud));
    EXPECT_EQ(game().record.platino, 9000);
    EXPECT_EQ(game().record.score, 2600);
    EXPECT_EQ(rt.prefs().getInt("score"), 2600);
    // The merged score is now ahead of the cloud's copy, so the whole record goes up again without
    // a separate call.
    ASSERT_EQ(backend->uploads.size(), 1u);
    EXPECT_EQ(backend->uploads[0].at(BackendManager::kDataKey), CloudRecord::encode(game().record));

    game().record.score = 7;
    cloud.score = 2147483647;
    // 2147483647 + 7 does not fit in an int, so the sum is held at the largest value instead of
    // turning negative.
    BackendManager::SplitDownloadedRecord(rt, CloudRecord::encode(cloud));
    EXPECT_EQ(game().record.score, 2147483647) << "stops at the top";
}

TEST_F(Backend, ADownloadedRecordIsBroughtIntoTheRangesPlayCanReach) {
    struct Case {
        const char* field;
        int sent, kept;
    };
    // Each field has its own range: level is held between 0 and 90, so the largest int becomes 90
    // and the smallest 0. Platinum has a floor of 0 but accepts the largest int, and 5 for
    // vibracion passes unchanged.
    const Case cases[] = {
        {"level", 2147483647, 90}, {"level", -2147483648, 0},   {"platino", -2147483648, 0},
        {"platino", 2147483647, 2147483647}, {"hexabombs", -1, 0}, {"shieldLvl", 2147483647, 10},
        {"satelite", 11, 10},      {"hexaCannonLvl", -5, 0},   {"skin3", 3, 2},
        {"misiles", 2147483647, 11}, {"factorys", 4, 3},       {"user", 2, 1},
        {"tutorialCompletadoA", 9, 2}, {"vibracion", 5, 5},    {"asteroidesDestruidos", 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(c.sent));
        // Starts from a default record and changes a single field, so the result can be traced to
        // that one value.
        Player::Values values = Player::values(ProgressRecord{});
        // Values and field descriptions share their index, so the key found at i names the value
        // to replace.
        for (std::size_t i = 0; i < values.size(); ++i)
            if (Player::fields()[i].key == c.field) values[i] = c.sent;
        std::string text;
        // Leaves a bar after the last field as well, a form the decoder accepts.
        for (int v : values) text += std::to_string(v) + "|";
        BackendManager::SplitDownloadedRecord(rt, text);
        EXPECT_EQ(Player::field(c.field)->value(game().record), c.kept);
        // The corrected value must also be what is saved, or the out-of-range one would return
        // with the next load.
        EXPECT_EQ(rt.prefs().getInt(c.field), c.kept);
    }
}
