/*
 * Fetches the remote settings document, either from the web service or from the built-in copy,
 * without blocking the game. LoadRemoteSettings chooses the way and reports to the callbacks of
 * the request, while SendServerRequest does the HTTP exchange. The two routines share an error
 * record and a result object, through which the inner one hands back its outcome.
 */
#include "shell/account/AccountServer.h"

#include "engine/core/Log.h"
#include "engine/platform/Setting.h"
#include "engine/platform/WebRequest.h"
#include "foundation/DebugUtils.h"
#include "shell/account/AccountServerEmulator.h"
#include "shell/online/ServerSettings.h"

namespace Torvane {
namespace {

const Setting<bool> UseBuiltInSettings{"settings.built_in", false,
                                       "Take the built-in remote settings, and ask no service for them"};

std::string ServerTag() { return DebugUtils::AddColorTag("[Server]", Colors::Blue); }

} // namespace

REGISTER(AccountServer);

void AccountServer::Describe(Fields& f) {
    f("remoteSettingsDebugMode", remoteSettingsDebugMode);
    f("settings", settings);
    f("enableLogging", enableLogging);
}

void AccountServer::WhenCreated() {
    // Joins the protocol's enumerator name and the configured address once, at creation; a later
    // change of the settings does not reach this string.
    serverApiUrl = fmt::format("{0}://{1}", EnumName(settings->protocol), settings->accountServerAddress);
}

void AccountServer::RequestRemoteSettings(RemoteSettingsRequest request) {
    StartRoutine(LoadRemoteSettings(std::move(request)));
}

// Takes the request by value, because the routine goes on over later frames, after
// RequestRemoteSettings has returned.
Routine AccountServer::LoadRemoteSettings(RemoteSettingsRequest request) {
    const auto result = MakeShared<OutputValue<std::string>>();
    // However quick the answer is, start-up has finished before it comes.
    co_await NextFrame();
    if (remoteSettingsDebugMode || UseBuiltInSettings.Get()) {
        result->value = AccountServerEmulator::LoadRemoteSettings();
    } else {
        const auto errorInfo = MakeShared<ErrorInfo>();
        // The id is escaped to stand as a query value. The url is used as it is, so it must not
        // bring a query of its own: url u and id 7 give u?version_id=7.
        const std::string url = request.url + "?version_id=" + WebRequest::Escape(request.presetId);
        Headers headers;
        headers["api-key"] = request.key;
        Routine send = SendServerRequest(url, headers, errorInfo, result);
        co_await send;
        // Leaves before doneCallback, so that one request does not get both callbacks.
        if (errorInfo->isError) co_return request.errorCallback(*errorInfo);
    }
    request.doneCallback(result->value);
    if (enableLogging) Log::Info("{0}: Success request!", ServerTag());
}

Routine AccountServer::SendServerRequest(std::string url, Headers headers, Shared<ErrorInfo> errorInfo,
                                         Shared<OutputValue<std::string>> result) {
    if (enableLogging) Log::Info("{0}: Request ({1}): {2}", ServerTag(), "GET", url);
    ConfigServerRequest(headers);
    const WebRequest request(url, headers, settings->accountRequestTimeout);
    // The request lives in the routine's frame, so the reference that the lambda holds stays valid
    // across the wait.
    co_await Until([&] { return request.Response() != nullptr; });

    const WebResponse& response = *request.Response();
    // Integer division keeps the hundreds: 204 gives 2 and passes, 304 gives 3 and fails. A status
    // of 0 fails too, and the message is then the text of response.error, since there is no HTTP
    // status to tell of.
    if (response.status / 100 != 2) {
        errorInfo->LogError(response.status ? fmt::format("HTTP status {}", response.status) : response.error,
                            response.status);
        Log::Error("{0}: Network Error: {1}", ServerTag(), errorInfo->message);
        co_return;
    }
    result->value = response.body;
    if (enableLogging) Log::Info("{0}: Response from [{1}]: {2}", ServerTag(), response.body, url);
}

// Adds to the copy of the headers that SendServerRequest owns, so the caller's map is left as it
// was.
void AccountServer::ConfigServerRequest(Headers& headers) const {
    headers["X-Requested-With"] = "XMLHttpRequest";
    if (!token.empty()) headers["Authorization"] = "Bearer " + token;
}

} // namespace Torvane
