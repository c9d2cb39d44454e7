/*
 * Produces the account service's replies locally, with no network involved. The settings document
 * is read from content and returned unchanged, while the other replies are assembled as Data and
 * turned into JSON.
 */
#include "shell/account/AccountServerEmulator.h"

#include "engine/content/Content.h"
#include "engine/core/Data.h"
#include "engine/platform/Files.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "shell/account/UserAccount.h"

#include <fmt/core.h>

namespace Torvane::AccountServerEmulator {
namespace {

// An unsigned token for the subject "offline", which no service accepts.
constexpr const char* OfflineToken = "eyJhbGciOiJub25lIn0.eyJzdWIiOiJvZmZsaW5lIn0.";

// The envelope shared by GetUser and SuccessRequest. LogIn builds its own reply, which has the
// message OK and no success field.
std::string SuccessReply(Data data) {
    return Data(Data::Record{{"success", true}, {"data", std::move(data)}, {"message", ""}}).ToJson();
}

} // namespace

std::string LoadRemoteSettings() {
    const std::string file = fmt::format("remote_settings/{}.settings", RemoteSettingsLinker::DefaultPresetId);
    // When the read yields nothing the result is empty text, which is the only sign of it that a
    // caller gets.
    return Files::Read(Content::Current().Locate(file)).value_or("");
}

std::string LogIn(const UserAccount& user) {
    Data reply;
    reply["message"] = "OK";
    reply["data"]["access_token"] = OfflineToken;
    reply["data"]["player"] = Data::Record{{"name", user.login}, {"email", user.email}, {"avatar_path", Data()}};
    return reply.ToJson();
}

std::string GetUser(const UserAccount& user) {
    Data data;
    data["player"] = Data::Record{{"id", 4}, {"name", user.login}, {"email", user.email}};
    return SuccessReply(data);
}

// The same envelope with empty data, for requests whose answer is only that they succeeded.
std::string SuccessRequest() { return SuccessReply({}); }

} // namespace Torvane::AccountServerEmulator
