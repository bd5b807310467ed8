// A forgotten password: the mail in the outbox, the link, the page that sets a new one.
#include <fstream>
#include <sstream>

#include "support/FakeSmtpRelay.h"
#include "support/ServerFixture.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class Recovery : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override { s.publicUrl = "https://play.example.org/"; }

    Reply ask(const std::string& email) { return post("recovery", {{"Email", email}, {"TitleId", "korvalis"}}); }
};
SERVER_TEST_ON_EVERY_ENGINE(Recovery);

static fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

// Mails hold reset links and the database every account: the server's files are its own.
TEST_P(Recovery, MailsAndTheDatabaseAreReadableByTheServerAlone) {
    registerPlayer("ana@example.com");
    ASSERT_EQ(ask("ana@example.com").status, 200);
    EXPECT_EQ(modeOf(settings.outboxDir), fs::perms::owner_all);
    for (const auto& mail : fs::directory_iterator(settings.outboxDir))
        EXPECT_EQ(modeOf(mail.path()), fs::perms::owner_read | fs::perms::owner_write) << mail.path();
    if (GetParam() == "sqlite") {
        EXPECT_EQ(modeOf(settings.database), fs::perms::owner_read | fs::perms::owner_write);
    }
}

// Recovery mail is limited per client address too, whatever addresses it asks for.
TEST_P(Recovery, OneClientAddressAsksForTenMailsAnHour) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ask("p" + std::to_string(i) + "@example.com").status, 200) << i;
    EXPECT_EQ(ask("p10@example.com").status, 429);
    advance(61min);
    EXPECT_EQ(ask("p10@example.com").status, 200);
}

TEST_P(Recovery, TheMailLinkSetsANewPasswordAndEndsEverySignIn) {
    const Player ana = registerPlayer("ana@example.com");
    const Reply asked = ask("ANA@example.com");
    ASSERT_EQ(asked.status, 200) << asked.text;
    EXPECT_EQ(asked.body, json::object());

    const auto all = mails();
    ASSERT_EQ(all.size(), 1u);
    const std::string& mail = all[0];
    for (const char* header : {"\r\nFrom: Korvalis <noreply@localhost>\r\n", "\r\nTo: <ana@example.com>\r\n",
                               "\r\nSubject: ", "\r\nMessage-ID: <", "\r\n\r\n"})
        EXPECT_NE(mail.find(header), std::string::npos) << header << " in\n" << mail;
    EXPECT_EQ(mail.rfind("Date: ", 0), 0u);
    EXPECT_NE(mail.find("Date: Fri, 15 Jan 2027 08:00:00 +0000\r\n"), std::string::npos) << mail;
    const std::string token = linkToken();
    ASSERT_FALSE(token.empty()) << mail;

    const Reply page = get(route("reset?token=" + token));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.text.find("<form method=\"post\""), std::string::npos);
    EXPECT_NE(page.text.find("value=\"" + token + "\""), std::string::npos);

    const Reply mismatch = submit(token, "newpass1", "newpass2");
    EXPECT_EQ(mismatch.status, 400);
    EXPECT_NE(mismatch.text.find("The two passwords are not the same."), std::string::npos);
    const Reply tooShort = submit(token, "short", "short");
    EXPECT_NE(tooShort.text.find("The password must be between 6 and 128 characters."), std::string::npos);

    const Reply changed = submit(token, "newpass1", "newpass1");
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.text.find("Your password was changed."), std::string::npos);
    EXPECT_EQ(post("data/get", json::object(), ana.ticket).status, 401);
    EXPECT_EQ(post("login", {{"Email", ana.email}, {"DeviceToken", ana.deviceToken}}).status, 401);
    EXPECT_EQ(logIn(ana.email, "secret1").status, 401);
    EXPECT_EQ(logIn(ana.email, "newpass1").status, 200);

    // The link works once.
    const Reply reused = submit(token, "thirdpass", "thirdpass");
    EXPECT_EQ(reused.status, 400);
    EXPECT_NE(reused.text.find("This link has expired or was already used."), std::string::npos);
    EXPECT_NE(get(route("reset?token=" + token)).text.find("This link has expired or was already used."), std::string::npos);
}

TEST_P(Recovery, TheLinkExpiresAfterAnHour) {
    registerPlayer("ana@example.com");
    ASSERT_EQ(ask("ana@example.com").status, 200);
    const std::string token = linkToken();
    advance(59min);
    EXPECT_EQ(get(route("reset?token=" + token)).status, 200);
    advance(1min);
    EXPECT_EQ(get(route("reset?token=" + token)).status, 400);
    EXPECT_EQ(submit(token, "newpass1", "newpass1").status, 400);
    EXPECT_EQ(logIn("ana@example.com", "secret1").status, 200);
}

TEST_P(Recovery, UnknownAddressesGetTheSameAnswerAndNoMail) {
    const Reply reply = ask("nobody@example.com");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, json::object());
    EXPECT_TRUE(mails().empty());
    EXPECT_EQ(ask("not-an-address").status, 400);
}

TEST_P(Recovery, TooManyMailsForOneAddressAreRefused) {
    registerPlayer("ana@example.com");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ask("ana@example.com").status, 200);
    EXPECT_EQ(ask("ana@example.com").status, 429);
    EXPECT_EQ(ask("nobody@example.com").status, 200);
    EXPECT_EQ(mails().size(), 3u);
    advance(1h);
    EXPECT_EQ(ask("ana@example.com").status, 200);
}

class RecoveryByRelay : public ServerTest {
protected:
    void configure(ksrv::ServerSettings& s) override {
        s.outboxDir.clear();
        s.smtpUrl = "smtp://127.0.0.1:" + std::to_string(relay.port());
        s.mailFrom = "Korvalis <accounts@korvalis.test>";
    }
    FakeSmtpRelay relay;
};
SERVER_TEST_ON_EVERY_ENGINE(RecoveryByRelay);

TEST_P(RecoveryByRelay, TheMailGoesToTheRelay) {
    registerPlayer("ana@example.com");
    const Reply reply = post("recovery", {{"Email", "ana@example.com"}, {"TitleId", "korvalis"}});
    ASSERT_EQ(reply.status, 200) << reply.text;
    const auto commands = relay.commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "MAIL FROM:<accounts@korvalis.test>"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "RCPT TO:<ana@example.com>"), commands.end());
    ASSERT_EQ(relay.messages().size(), 1u);
    EXPECT_NE(relay.messages()[0].find("/v1/titles/korvalis/reset?token="), std::string::npos);
    EXPECT_NE(relay.messages()[0].find("Message-ID: <"), std::string::npos);
}

class RecoveryByRelayWithPassword : public RecoveryByRelay {
protected:
    void configure(ksrv::ServerSettings& s) override {
        RecoveryByRelay::configure(s);
        s.smtpUser = "accounts";
        s.smtpPassword = "relay-secret";
    }
};
SERVER_TEST_ON_EVERY_ENGINE(RecoveryByRelayWithPassword);

TEST_P(RecoveryByRelayWithPassword, CredentialsAreNotSentOverAPlainConnection) {
    registerPlayer("ana@example.com");
    const Reply reply = post("recovery", {{"Email", "ana@example.com"}, {"TitleId", "korvalis"}});
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.body["Error"], "MailNotSent");
    EXPECT_TRUE(relay.messages().empty());
    for (const std::string& command : relay.commands()) {
        EXPECT_EQ(command.find("AUTH"), std::string::npos) << command;
    }
}
