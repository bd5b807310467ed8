/*
 * Runs each test against a server inside the test process, on the database engine named by the
 * test's parameter. SetUp fills the settings, lets the suite change them, starts the server and
 * only then builds the client, which needs the port the server got. The request helpers all end in
 * toReply, so tests compare plain Reply values. Mails are read back from the outbox folder on
 * disk, and TearDown stops the server before deleting that folder.
 */
#pragma once
// A server on a fresh database per test, a clock the test moves, and a small HTTP client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BackendServer.h"
#include "support/TestDatabases.h"

using nlohmann::json;

struct Reply {
    int status = 0;
    json body;
    std::string text;
};

struct Player {
    std::string id, ticket, deviceToken, email, password;
};

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        name_ = currentTestName();
        const auto where = testDatabase(GetParam(), name_);
        if (!where) GTEST_SKIP() << GetParam() << " is not available on this machine";
        settings.database = *where;
        // Port 0 lets the system pick a free one, so test programs running side by side do not
        // collide.
        settings.port = 0;
        settings.logRequests = false;
        settings.threads = 4;
        // Tests register many players from one address; the limit has a test of its own.
        settings.registrationsPerAddress = 1000;
        settings.outboxDir = (std::filesystem::temp_directory_path() / ("korvalis-outbox-" + std::to_string(getpid()) + "-" + name_)).string();
        // Process ids come round again, so mails left by an earlier run that died are cleared
        // first.
        std::filesystem::remove_all(settings.outboxDir);
        // The server's time comes from nowMs, so it stands still until the test calls advance.
        settings.clock = [this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs.load())); };
        // Called after the defaults, so a suite's own values win, and before start, which takes
        // the finished settings.
        configure(settings);
        std::string error;
        server = ksrv::BackendServer::start(settings, error);
        ASSERT_TRUE(server) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }

    void TearDown() override {
        // gtest calls TearDown after a skipped or failed SetUp too, when server is still null.
        if (server) server->stop();
        if (!settings.outboxDir.empty()) std::filesystem::remove_all(settings.outboxDir);
    }

    // A test changes the settings here before the server starts.
    virtual void configure(ksrv::ServerSettings&) {}

    // Counts in milliseconds: advance(std::chrono::seconds(90)) takes nowMs from 1,800,000,000,000
    // to 1,800,000,090,000.
    void advance(std::chrono::milliseconds by) { nowMs += by.count(); }

    static std::string route(const std::string& name) { return "/v1/titles/korvalis/" + name; }

    // Without a response the Reply keeps status 0, a null body and empty text. Text that is not
    // JSON gives a discarded body instead of an exception, so a page can still be checked by
    // status and text.
    static Reply toReply(const httplib::Result& result) {
        Reply reply;
        if (!result) return reply;
        reply.status = result->status;
        reply.text = result->body;
        reply.body = json::parse(result->body, nullptr, false);
        return reply;
    }

    Reply postText(const std::string& path, const std::string& body, const std::string& ticket = "",
                   const std::string& type = "application/json") {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
        return toReply(client->Post(path.c_str(), headers, body, type.c_str()));
    }

    Reply post(const std::string& name, const json& body, const std::string& ticket = "") {
        return postText(route(name), body.dump(), ticket);
    }

    Reply get(const std::string& path) { return toReply(client->Get(path.c_str())); }

    // A refused registration fails the test without ending it; fields missing from the reply's
    // JSON object come back as empty strings.
    Player registerPlayer(const std::string& email, const std::string& password = "secret1") {
        const Reply reply = post("register", {{"Email", email}, {"Password", password}});
        EXPECT_EQ(reply.status, 200) << reply.text;
        return Player{reply.body.value("PlayerId", ""), reply.body.value("SessionTicket", ""),
                      reply.body.value("DeviceToken", ""), email, password};
    }

    Reply logIn(const std::string& email, const std::string& password) {
        return post("login", {{"Email", email}, {"Password", password}});
    }

    // The mails in the outbox, oldest first.
    std::vector<std::string> mails() {
        namespace fs = std::filesystem;
        std::vector<std::string> out;
        if (!fs::exists(settings.outboxDir)) return out;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(settings.outboxDir)) files.push_back(entry.path());
        // Directory entries come in no set order; sorting by path gives oldest first as long as
        // the file names sort by time.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            EXPECT_EQ(file.extension(), ".eml") << file;
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            out.push_back(text.str());
        }
        return out;
    }

    // The token of the recovery link in the last mail.
    std::string linkToken() {
        const auto all = mails();
        if (all.empty()) return {};
        const std::string link = "/v1/titles/korvalis/reset?token=";
        const auto at = all.back().find(link);
        if (at == std::string::npos) return {};
        const std::string token = all.back().substr(at + link.size(), 64);
        // Anything but lower-case hex in the characters taken counts as no token.
        return token.find_first_not_of("0123456789abcdef") == std::string::npos ? token : std::string();
    }

    // The recovery page's form, sent as a browser sends it.
    Reply submit(const std::string& token, const std::string& password, const std::string& confirm) {
        httplib::Params form{{"token", token}, {"password", password}, {"confirm", confirm}};
        return toReply(client->Post(route("reset").c_str(), form));
    }

    ksrv::ServerSettings settings;
    std::unique_ptr<ksrv::BackendServer> server;
    std::unique_ptr<httplib::Client> client;
    // Atomic because server threads may read it through the clock while the test moves it.
    std::atomic<long long> nowMs{1'800'000'000'000LL};

private:
    std::string name_;
};

// The engine's name becomes the end of the test's name: Engines/LoginTest.Works/sqlite, say, which
// currentTestName turns into engines_logintest_works_sqlite, so each engine gets its own database
// and outbox names.
#define SERVER_TEST_ON_EVERY_ENGINE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values("sqlite", "postgresql"), \
                             [](const auto& info) { return info.param; })
