/*
 * Checks the status and the body that SettingsService gives for a version id and a key, first by
 * calling Answer directly and then through HTTP requests to an open service. A document is a file
 * named after its version id with .settings behind it, and its bytes are served unchanged. The
 * tests write their own documents into a test folder, except the last, which reads the shipped
 * ones.
 */
#include "services/SettingsService.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "engine/platform/WebRequest.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Torvane::Services {
namespace {

TEST(SettingsService, ServesADocumentByVersionIdBehindTheKey) {
    Settings::Set("settings.documents", TestFolder().string());
    Files::WriteAtomically(TestFolder() / "7.settings", R"([{"name": "network", "data": []}])");
    Files::WriteAtomically(TestFolder() / "secret", "not a document");
    const std::string key = "torvane-local-play";
    // An id may hold letters, digits, underscores and hyphens: quick_Zone-2 passes and is merely
    // not found, hence 404. A slash, a dot, a space, an empty id or one of 33 characters gives 400
    // before any file is looked for, so ../secret cannot reach the file beside the documents. An
    // existing document with a missing or wrong key gives 401.
    const struct {
        std::string versionId, apiKey;
        int status;
    } cases[] = {{"7", key, 200},
                 {"8", key, 404},
                 {"quick_Zone-2", key, 404},
                 {"7", "", 401},
                 {"7", "wrong", 401},
                 {"../secret", key, 400},
                 {"7.settings", key, 400},
                 {"a b", key, 400},
                 {"", key, 400},
                 {std::string(33, '7'), key, 400}};
    for (const auto& request : cases)
        EXPECT_EQ(SettingsService::Answer(request.versionId, request.apiKey).first, request.status)
            << request.versionId << " " << request.apiKey;
    EXPECT_EQ(SettingsService::Answer("7", key).second, *Files::Read(TestFolder() / "7.settings"));
}

TEST(SettingsService, AnswersOverHttp) {
    Settings::Set("settings.documents", TestFolder().string());
    Files::WriteAtomically(TestFolder() / "66.settings", "[]");
    const int port = FreePort();
    SettingsService service;
    ASSERT_TRUE(service.Open("127.0.0.1", port));
    const std::string url = fmt::format("http://127.0.0.1:{}/settings_mobile.php?version_id=66", port);
    for (const auto& [headers, status] : {std::pair{WebRequest::Headers{{"api-key", "torvane-local-play"}}, 200},
                                          std::pair{WebRequest::Headers{}, 401}}) {
        const WebRequest request(url, headers, 5);
        // The condition steps nothing, so the service has to answer on its own while the test
        // waits. Response stays null until the request is done.
        WaitUntil([&] { return request.Response() != nullptr; });
        EXPECT_EQ(request.Response()->status, status);
        if (status == 200) {
            EXPECT_EQ(request.Response()->body, "[]");
        }
    }
    SettingsService taken;
    // The first service still holds the port, so the second Open has to fail. The error is
    // announced before the call that brings it about.
    ExpectError("Cannot listen on 127.0.0.1");
    EXPECT_FALSE(taken.Open("127.0.0.1", port));
}

// The shipped documents go by the names that the hosts' guide gives them.
TEST(SettingsService, ServesTheShippedDocumentsByTheirNames) {
    const int port = FreePort();
    SettingsService service;
    ASSERT_TRUE(service.Open("127.0.0.1", port));
    for (const std::string version : {"66", "short"}) {
        const WebRequest request(fmt::format("http://127.0.0.1:{}/settings_mobile.php?version_id={}", port, version),
                                 WebRequest::Headers{{"api-key", "torvane-local-play"}}, 5);
        WaitUntil([&] { return request.Response() != nullptr; });
        EXPECT_EQ(request.Response()->status, 200) << version;
        EXPECT_EQ(request.Response()->body,
                  Files::Read(Files::ContentFolder() / "remote_settings" / (version + ".settings")))
            << version;
    }
}

} // namespace
} // namespace Torvane::Services
