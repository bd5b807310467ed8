#pragma once
// The game's hub against a real backend server on this machine (a free port, a
// database file in a scratch folder). Each device is a data folder holding the
// preference and credential stores; each run is a fresh runtime on one of them,
// as a new start of the game. Frames wait for the requests they sent, so every
// answer lands on the next frame, as in the game's headless runs.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>
#include "BackendServer.h"
#include "content/SceneId.h"
#include "online/HttpBackendClient.h"
#include "online/LayoutWidgets.h"
#include "online/BackendManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/AppExit.h"
#include "platform/store/FileCredentialStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MenuScenes.h"
#include "scenes/kit/TextField.h"
#include "state/Player.h"
#include "state/GameState.h"

class Online : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kTitle = "korvalis";

    Online() {
        dir = std::filesystem::temp_directory_path() /
              ("korvalis-online-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "outbox");
        ksrv::ServerSettings settings;
        settings.port = 0;
        settings.database = (dir / "server.sqlite").string();
        settings.outboxDir = (dir / "outbox").string();
        settings.titleId = kTitle;
        settings.threads = 2;
        settings.logRequests = false;
        settings.registrationsPerAddress = 1000;  // every test player registers from 127.0.0.1
        std::string error;
        server = ksrv::BackendServer::start(settings, error);
        if (!server) ADD_FAILURE() << "the server did not start: " << error;
    }
    ~Online() override {
        endRun();
        server.reset();
        kv::Trace::get().setCapture(false);
        kv::Trace::get().clear();
        std::filesystem::remove_all(dir);
    }

    // A new start of the game on a device's data folder, in the hub.
    void startRun(const std::string& device, const std::string& url = "") {
        endRun();
        kv::AppExit::reset();
        kv::Trace::get().clear();
        kv::Trace::get().setCapture(true);
        // A new start is a new process: a fresh game, outliving the runtime that runs it.
        game = std::make_unique<GameState>();
        rt = std::make_unique<kv::Runtime>();
        rt->setGameData(game.get());
        auto folder = dir / device;
        std::filesystem::create_directories(folder);
        std::string error;
        auto prefs = kv::SqlitePreferenceStore::open((folder / "prefs.sqlite").string(), error);
        auto creds = kv::FileCredentialStore::open((folder / "credentials.sqlite").string(),
                                                   (folder / "credentials.key").string(), error);
        ASSERT_TRUE(prefs && creds) << error;
        rt->setPrefs(std::move(prefs));
        rt->setCredentials(std::move(creds));
        client = std::make_shared<HttpBackendClient>(url.empty() ? server->baseUrl() : url, kTitle);
        BackendManager::useClient(*rt, client);
        MenuScenes::registerAll(*rt);
        rt->registerScene(scene::WorldMap, "World map", [](kv::Runtime&) {});
        beforeHub();
        rt->loadSceneNow(scene::Hub);
        frames(3);  // the start's automatic log-in and the download after it
    }
    // A suite installs more services of the run here, before the hub assembles.
    virtual void beforeHub() {}
    void endRun() {
        if (!rt) return;
        afterRun();
        BackendManager::useClient(*rt, nullptr);
        client.reset();
        rt.reset();
        game.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt->frame(kFrame);
            client->waitForAnswers();
        }
    }
    virtual void afterRun() {}
    // Enough frames for a request, its answer and the requests the answer sends.
    void settle() { frames(4); }

    kv::Object* object(const std::string& name) { return rt->findByName(name); }
    bool press(const std::string& name) {
        for (auto* b : rt->findComponents<kv::Button>())
            if (b->object().name == name) return b->press();
        ADD_FAILURE() << "no button " << name;
        return false;
    }
    void type(const std::string& field, const std::string& text) {
        for (auto* f : rt->findComponents<TextField>())
            if (f->object().name == field) {
                f->value.get()->text = text;
                return;
            }
        ADD_FAILURE() << "no field " << field;
    }
    std::string text(const std::string& name) {
        kv::Object* o = object(name);
        return o ? LayoutWidgets::get(o->ref()) : "";
    }
    // The account panel, filled in, and one of its buttons.
    void account(const std::string& button, const std::string& email, const std::string& password) {
        ASSERT_TRUE(press("AccountButton"));
        type("emailInput", email);
        type("passwordInput", password);
        ASSERT_TRUE(press(button));
        settle();
    }
    std::optional<std::string> stored(const char* key) { return rt->credentials().load(key); }

    // A port on this machine where nothing listens.
    static int closedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(s);
        return ntohs(a.sin_port);
    }

    std::filesystem::path dir;
    std::unique_ptr<ksrv::BackendServer> server;
    std::unique_ptr<GameState> game;
    std::unique_ptr<kv::Runtime> rt;
    std::shared_ptr<HttpBackendClient> client;
};
