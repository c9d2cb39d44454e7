#pragma once

#include "engine/scene/Component.h"
#include "foundation/ids/Scenes.h"
#include "net/transport/protocol/ProtocolCodes.h"

#include <optional>
#include <string>

namespace Torvane {

class NetworkManager;

// Tells the player why a connection that he did not end has ended: a login that came to nothing, the master server
// lost, the match's server lost or stopped. Once the screen that the scene workflow takes him to stands, it opens an
// information window with the cause. It lives on the hub, since the scene in which the connection ended goes.
class ConnectionNotice : public Component {
private:
    struct Notice {
        Scenes scene;
        std::string message;
        // The master's word is the last: with it gone, nothing of the match counts any more.
        bool ofMaster;
    };

    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;

    void OnMasterDisconnected(NetworkBase::DisconnectionReasonCode reason);
    void OnInstanceDisconnected(NetworkBase::DisconnectionReasonCode reason);
    void OnMasterRoomLeft();
    void Tell(Scenes scene, std::string message, bool ofMaster);

    Ref<NetworkManager> network;
    std::optional<Notice> pending;
    bool isLoggedIn = false, isInMatch = false;
    // The master's latest error: a room that it closes under its players, or its own shutdown, comes with one.
    NetworkBase::DataErrorCode lastError = NetworkBase::DataErrorCode::None;
};

} // namespace Torvane
