#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "foundation/tuning/RemoteSettingsLinker.h"

#include <map>
#include <string>

namespace Torvane {

namespace Network {
class ServerSettings;
}

// The form of the service's replies to requests that this game does not make.
struct ServerResponce {};

// The game's access to the web service that serves the remote settings.
class AccountServer : public Component, public IRemoteSettingsSource {
public:
    // The account service has no login yet: nothing raises the event or sets the token.
    Event<> LoggedIn;
    std::string serverApiUrl, token;

    void Describe(Fields& f) override;
    void RequestRemoteSettings(RemoteSettingsRequest request) override;

private:
    using Headers = std::map<std::string, std::string>;

    void WhenCreated() override;
    Routine LoadRemoteSettings(RemoteSettingsRequest request);
    Routine SendServerRequest(std::string url, Headers headers, Shared<ErrorInfo> errorInfo,
                              Shared<OutputValue<std::string>> result);
    void ConfigServerRequest(Headers& headers) const;

    // Answers with the built-in document, and sends nothing.
    bool remoteSettingsDebugMode = false;
    Ref<Network::ServerSettings> settings;
    RemoteSettableBool enableLogging{"account_server", "enable_logging", true};
};

} // namespace Torvane
