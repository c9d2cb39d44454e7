#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Enum.h"

#include <string>

namespace Torvane::Network {

NAMED_ENUM(ProtocolType, int, http, https);

// Where the servers are. The master's address and port come from the deployment settings.
class ServerSettings : public Asset {
public:
    ProtocolType protocol = ProtocolType::http;
    std::string accountServerAddress = "127.0.0.1", accountServerPort = "888";
    // In seconds.
    int accountRequestTimeout = 10;
    std::string masterServerAddress;
    int masterServerPort;
    // A client gets these from the master, and an instance from its command line.
    std::string instanceServerAddress = "127.0.0.1";
    int instanceServerPort = 29994;
    std::string instanceManagerServerAddress = "127.0.0.1";
    int instanceManagerServerPort = 44001;

    ServerSettings();
    void Describe(Fields& f) override;
};

} // namespace Torvane::Network
