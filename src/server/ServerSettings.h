#pragma once

#include "engine/platform/Setting.h"
#include "engine/scene/Component.h"
#include "server/ServerOptions.h"

namespace Torvane::InstanceServer {

// Makes the game host its own room, without a master server.
extern const Setting<bool> ListenServerSetting;

// The instance server's settings as a scene gives them. It keeps its object across scene loads.
class ServerSettings : public Component, public ServerOptions {
public:
    static Ref<ServerSettings> Instance();
    // False without the component. Safe on any thread.
    static bool AsksForListenServer();

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;

    bool ListenServer = false;
    // The scene's copies of values that come from elsewhere: the port from the command line, the start delay from
    // the room's request. Nothing reads them.
    int PortForBind = 29994;
    float SettingsUpdateRate = 60;
    float DelayBeforeStartGame = 10;
};

} // namespace Torvane::InstanceServer
