#pragma once

#include "net/replication/objects/NetworkComponent.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/objects/RpcTable.h"
#include "net/transport/protocol/RpcTargets.h"

#include <string>
#include <vector>

namespace Torvane {

// A network component that sends and receives remote calls. It receives them only on the view's own object.
class NetworkBehaviour : public NetworkComponent {
public:
    // Whether this peer is the one that runs the object's authoritative logic.
    virtual bool HasExecutionPermission() const { return IsMine(); }

    // Names the remote-callable methods. An override calls the base first.
    virtual void DescribeRpcs(RpcTable&) {}

    // Nothing runs here and now: a sender among the targets runs the call when the server sends it back.
    template <class... Args> void Rpc(const std::string& methodName, RpcTargets targets, const Args&... parameters) {
        SendRpc(methodName, targets, PackList(parameters...));
    }
    template <class... Args>
    void Rpc(const std::string& methodName, Shared<NetworkPlayer> targetPlayer, const Args&... parameters) {
        SendRpc(methodName, std::vector{targetPlayer}, PackList(parameters...));
    }
    template <class... Args>
    void Rpc(const std::string& methodName, const std::vector<Shared<NetworkPlayer>>& targetPlayers,
             const Args&... parameters) {
        SendRpc(methodName, targetPlayers, PackList(parameters...));
    }

    // The first such component on or below the object that has this net id.
    template <class T> static Ref<T> FindNetworkBehaviour(int netId) {
        const Ref<NetworkView> view = NetworkView::FindNetworkView(netId);
        return view ? view->FindInChildren<T>() : nullptr;
    }

protected:
    // Inside a remote call: the room id of the player who sent it, which the server has checked. Otherwise -1.
    int RpcSenderId() const;
    bool IsRpcFromMasterClient() const;
    // Whether the call comes from the player who owns the view now.
    bool IsRpcFromOwner() const;
    // The same, or no remote call at all but this peer's own.
    bool IsCallFromOwner() const;

private:
    bool CanSendRpc(const std::string& methodName) const;
    void SendRpc(const std::string& methodName, RpcTargets targets, TaggedList parameters);
    void SendRpc(const std::string& methodName, std::vector<Shared<NetworkPlayer>> targetPlayers,
                 TaggedList parameters);
};

} // namespace Torvane
