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
};

} // namespace Torvane::InstanceServer
