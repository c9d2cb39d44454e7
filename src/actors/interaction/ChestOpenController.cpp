/*
 * Raises the chest events on this peer at once and repeats them on the others by remote call. Only
 * the chest's instance id travels, and each receiver looks up its own chest by it before raising
 * the same event.
 */
#include "actors/interaction/ChestOpenController.h"

#include "engine/core/Log.h"
#include "items/chests/Chest.h"

namespace Torvane {

REGISTER(ChestOpenController);

// These names must match the strings given to Rpc below.
void ChestOpenController::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcStartOpenChest", &ChestOpenController::RpcStartOpenChest);
    rpc("RpcInterruptOpenChest", &ChestOpenController::RpcInterruptOpenChest);
    rpc("RpcEndOpenChest", &ChestOpenController::RpcEndOpenChest);
}

// The chest must not be null, since its id is read for the call. The target leaves out this peer,
// which has already raised the event itself.
void ChestOpenController::StartOpenChest(const Ref<Chest>& chest) {
    OnStartOpeningChest(chest);
    Rpc("RpcStartOpenChest", RpcTargets::Others, chest->instanceId);
}

void ChestOpenController::InterruptOpenChest(const Ref<Chest>& chest) {
    OnInterruptOpeningChest(chest);
    Rpc("RpcInterruptOpenChest", RpcTargets::Others, chest->instanceId);
}

void ChestOpenController::EndOpenChest(const Ref<Chest>& chest) {
    OnEndOpeningChest(chest);
    Rpc("RpcEndOpenChest", RpcTargets::Others, chest->instanceId);
}

// A call from anyone but the owner is dropped without a log entry, an unknown id with a warning;
// in both cases no event follows.
Ref<Chest> ChestOpenController::ChestOfCall(int chestInstanceId) const {
    if (!IsRpcFromOwner()) return nullptr;
    const Ref<ChestManager> manager = ChestManager::Current();
    const Ref<Chest> chest = manager ? manager->Find(chestInstanceId) : nullptr;
    if (!chest) Log::Warning("[ChestOpenController] chest with instance id [{0}] not founded!", chestInstanceId);
    return chest;
}

void ChestOpenController::RpcStartOpenChest(int chestInstanceId) {
    if (const Ref<Chest> chest = ChestOfCall(chestInstanceId)) OnStartOpeningChest(chest);
}

void ChestOpenController::RpcInterruptOpenChest(int chestInstanceId) {
    if (const Ref<Chest> chest = ChestOfCall(chestInstanceId)) OnInterruptOpeningChest(chest);
}

void ChestOpenController::RpcEndOpenChest(int chestInstanceId) {
    if (const Ref<Chest> chest = ChestOfCall(chestInstanceId)) OnEndOpeningChest(chest);
}

} // namespace Torvane
