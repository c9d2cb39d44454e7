#pragma once

#include "actors/ActorEntity.h"

namespace Torvane {

class Chest;

// Tells every peer when this player starts, breaks off and finishes opening a chest, so that all copies of the
// player can show it.
class ChestOpenController : public ActorComponent {
public:
    Event<Ref<Chest>> OnStartOpeningChest, OnInterruptOpeningChest, OnEndOpeningChest;

    void DescribeRpcs(RpcTable& rpc) override;

    void StartOpenChest(const Ref<Chest>& chest);
    void InterruptOpenChest(const Ref<Chest>& chest);
    void EndOpenChest(const Ref<Chest>& chest);

protected:
    void RpcStartOpenChest(int chestInstanceId);
    void RpcInterruptOpenChest(int chestInstanceId);
    void RpcEndOpenChest(int chestInstanceId);

private:
    // The chest of a call from the player's owner; null otherwise.
    Ref<Chest> ChestOfCall(int chestInstanceId) const;
};

} // namespace Torvane
