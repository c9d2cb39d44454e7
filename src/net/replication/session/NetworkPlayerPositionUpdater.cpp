/*
 * Copies this object's world position into the local player on each update, and does nothing while
 * there is no session or local player.
 */
#include "net/replication/session/NetworkPlayerPositionUpdater.h"

#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"

namespace Torvane {

REGISTER(NetworkPlayerPositionUpdater);

void NetworkPlayerPositionUpdater::Update() {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    if (session && session->LocalPlayer()) session->LocalPlayer()->position = GetTransform()->Position();
}

} // namespace Torvane
