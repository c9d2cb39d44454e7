/*
 * Starts the game against a small HTTP server on loopback and checks where its remote settings end
 * up coming from: the answer served, the text kept in Preferences, or the defaults. A start delay
 * of 3 comes from the Served text and 10 is the default, so one number tells which source won. The
 * request is made during start-up, so a test sets up the cache, the service's answer and the
 * expected errors before it creates the game.
 */
#include "engine/platform/Preferences.h"
#include "foundation/PreferenceKeys.h"
#include "services/SettingsService.h"
#include "shell/online/NetworkManager.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace Torvane {
namespace {

constexpr const char* Served = R"([{"name": "network", "data": [{"name": "game_start_delay", "value": 3}]}])";

// A settings service on loopback that answers as the test tells it to.
struct SettingsService {
    SettingsService() {
        // This runs on the server's thread and no lock guards the fields it touches. A test
        // therefore sets status and body before the game starts, and reads lastVersion and lastKey
        // once start-up is over.
        server.Get("/settings_mobile.php", [this](const httplib::Request& request, httplib::Response& response) {
            lastVersion = request.get_param_value("version_id");
            lastKey = request.get_header_value("api-key");
            response.status = status;
            response.set_content(body, status == 200 ? "application/json" : "text/html");
        });
        // Binding comes before the thread starts, so a taken port throws in the test's own thread
        // and the port is held by the time the constructor returns.
        if (!server.bind_to_port("127.0.0.1", port)) throw std::runtime_error("The port is taken");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~SettingsService() {
        // stop() makes listen_after_bind return, and only then can join() finish. Without the
        // join, destroying a running std::thread would end the program.
        server.stop();
        thread.join();
    }

    int port = FreePort();
    int status = 200;
    std::string body = Served, lastVersion, lastKey;
    httplib::Server server;
    std::thread thread;
};

// Starts the game against the service, or against a closed port.
std::unique_ptr<TestGame> StartGame(int port) {
    return std::make_unique<TestGame>([port](TestWorld&) {
        Settings::Set("settings.built_in", "false");
        Settings::Set("settings.url", fmt::format("http://127.0.0.1:{}", port));
    });
}

float GameStartDelay() { return GameManager::instance->networkManager->gameStartDelay; }

TEST(AccountServer, AServedValueReplacesTheDefaultAndIsCached) {
    SettingsService service;
    const auto game = StartGame(service.port);
    EXPECT_EQ(GameStartDelay(), 3);
    EXPECT_EQ(service.lastVersion, "66");
    EXPECT_FALSE(service.lastKey.empty());
    // The cache holds the body exactly as it was served, not a rewritten form of it.
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::RemoteSettings), Served);
}

TEST(AccountServer, AnErrorPageIsAFailureThatKeepsTheCache) {
    Preferences::SetString(PreferenceKeys::RemoteSettings, Served);
    SettingsService service;
    service.status = 404;
    service.body = "<html><body>Not Found</body></html>";
    ExpectError("Network Error: HTTP status 404");
    const auto game = StartGame(service.port);
    EXPECT_EQ(GameStartDelay(), 3);
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::RemoteSettings), Served);
    EXPECT_EQ(CountLogged("Loading libraries after remote settings enabled: True"), 1);
}

TEST(AccountServer, WithTheServiceDownStartUpGoesOnFromTheCache) {
    Preferences::SetString(PreferenceKeys::RemoteSettings, Served);
    ExpectError("Network Error");
    // Nothing listens on this port, so the request fails without any HTTP status.
    const auto game = StartGame(FreePort());
    EXPECT_EQ(GameStartDelay(), 3);
}

// The version that the game is set to ask for, from the services' own settings service: one that it serves is taken,
// one that it does not have leaves the game with what it kept.
TEST(AccountServer, TheVersionAskedForComesFromTheServiceOrTheCache) {
    Services::SettingsService service;
    const int port = FreePort();
    ASSERT_TRUE(service.Open("127.0.0.1", port));
    for (const bool served : {true, false}) {
        // The cache is filled anew in each round, because the answer in the first round replaces
        // it.
        Preferences::SetString(PreferenceKeys::RemoteSettings, Served);
        if (!served) ExpectError("Network Error: HTTP status 404");
        const auto game = std::make_unique<TestGame>([&](TestWorld&) {
            Settings::Set("settings.built_in", "false");
            Settings::Set("settings.url", fmt::format("http://127.0.0.1:{}", port));
            Settings::Set("settings.version", served ? "short" : "none_such");
        });
        // The kept text has no "last_alive_mode", so the refused version gives the fallback 0 here
        // and the kept delay of 3 below. The served version gives 3 here and a delay of 10, which
        // shows that the cache was not used.
        EXPECT_EQ(RemoteSettingsLinker::GetInt("last_alive_mode", "landing_start_timeout", 0), served ? 3 : 0);
        EXPECT_EQ(GameStartDelay(), served ? 10 : 3) << served;
    }
}

TEST(AccountServer, ACorruptCacheGivesTheDefaults) {
    Preferences::SetString(PreferenceKeys::RemoteSettings, "{ not json");
    ExpectError("Network Error");
    AllowError("remote settings");
    const auto game = StartGame(FreePort());
    EXPECT_EQ(GameStartDelay(), 10);
    // Loading counts as done even when both the service and the cache fail, so code that waits for
    // it is not held up.
    EXPECT_TRUE(RemoteSettingsLinker::HasLoaded());
}

} // namespace
} // namespace Torvane
