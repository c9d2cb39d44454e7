/*
 * Gathers where the servers are from two sources: the constructor reads the master's address and
 * port out of the settings, while Describe names the remaining fields, which start from the
 * defaults in the header.
 */
#include "shell/online/ServerSettings.h"

#include "engine/content/Fields.h"
#include "engine/platform/Setting.h"

namespace Torvane::Network {
namespace {

const Setting<std::string> MasterAddress{"master.address", "127.0.0.1", "Address of the master server"};
const Setting<int> MasterPort{"master.port", 29994, "UDP port of the master server"};

} // namespace

REGISTER(ServerSettings);

ServerSettings::ServerSettings() : masterServerAddress(MasterAddress.Get()), masterServerPort(MasterPort.Get()) {}

// The master's address and port are left out, so the asset's described data does not carry them.
void ServerSettings::Describe(Fields& f) {
    f("protocol", protocol);
    f("accountServerAddress", accountServerAddress);
    f("accountServerPort", accountServerPort);
    f("accountRequestTimeout", accountRequestTimeout);
    f("instanceServerAddress", instanceServerAddress);
    f("instanceServerPort", instanceServerPort);
    f("instanceManagerServerAddress", instanceManagerServerAddress);
    f("instanceManagerServerPort", instanceManagerServerPort);
}

} // namespace Torvane::Network
