/*
 * Publishes the scene's settings component through one static reference and mirrors its wish for a
 * listen server in an atomic flag. WhenCreated sets both and WhenDestroyed clears both;
 * AsksForListenServer reads the flag alone and so never touches the component.
 */
#include "server/ServerSettings.h"

#include <atomic>

namespace Torvane::InstanceServer {
namespace {

Ref<ServerSettings> liveSettings;
std::atomic<bool> listenServerAsked = false;

} // namespace

REGISTER(ServerSettings);

const Setting<bool> ListenServerSetting{"server.listen", false, "Host a match in this game, without a master server"};

Ref<ServerSettings> ServerSettings::Instance() { return liveSettings; }

bool ServerSettings::AsksForListenServer() { return listenServerAsked; }

void ServerSettings::Describe(Fields& f) {
    f("ListenServer", ListenServer);
    f("ServerTimerRate", ServerTimerRate);
    f("ActivePlayerDisconnectionTimeout", ActivePlayerDisconnectionTimeout);
    f("IdlePlayerDisconnectionTimeout", IdlePlayerDisconnectionTimeout);
    f("TransactionPauseDisconnectionTimeout", TransactionPauseDisconnectionTimeout);
    f("EmptyRoomLifetime", EmptyRoomLifetime);
    f("MaxCCU", MaxCCU);
    f("InterestsZonesUpdateRate", InterestsZonesUpdateRate);
    f("PlayerInterestsZoneRadius", PlayerInterestsZoneRadius);
    f("InterestsZoneDensity", InterestsZoneDensity);
    f("MaxBufferedCallsBytesPerPlayer", MaxBufferedCallsBytesPerPlayer);
    f("MaxCallsPerSecondPerPlace", MaxCallsPerSecondPerPlace);
    f("MaxCallBytesPerSecondPerPlace", MaxCallBytesPerSecondPerPlace);
    f("PortForBind", PortForBind);
    f("SettingsUpdateRate", SettingsUpdateRate);
    f("DelayBeforeStartGame", DelayBeforeStartGame);
}

void ServerSettings::WhenCreated() {
    liveSettings = this;
    // Either source is enough, the scene's field or the setting. The flag is worked out once, so a
    // later change to either does not reach it.
    listenServerAsked = ListenServer || ListenServerSetting.Get();
    Host()->KeepAcrossScenes();
}

void ServerSettings::WhenDestroyed() {
    // A newer instance may have taken over the reference; the end of an older one must then leave
    // the newer one's state alone.
    if (liveSettings.Get() != this) return;
    liveSettings = nullptr;
    listenServerAsked = false;
}

} // namespace Torvane::InstanceServer
