/*
 * Runs the points that give effects to actors who walk into them, with the master client deciding
 * each pick. The client that controls the actor sends a request through the manager; the master
 * checks it, applies the effects and tells every client to deactivate the point. Each client then
 * hides the meshes and counts down, and the master's countdown ends in the call that brings the
 * point back everywhere. Heal and charge points also follow the actor inside, so that it can be
 * served later without entering again. Points are addressed by pointId, which must therefore match
 * across clients.
 */
#include "combat/points/PickPoint.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"
#include "spells/controller/PlayerSpellController.h"

#include <algorithm>

namespace Torvane {

REGISTER(PickPoint);
REGISTER(HealPoint);
REGISTER(ChargePoint);
REGISTER(PickPointManager);

void PickPoint::Describe(Fields& f) {
    f("availableIn", availableIn);
    f("pointId", pointId);
    f("recovery", recovery);
    f("enableAoe", enableAoe);
    f("radius", radius);
    f("delay", delay);
    f("effects", effects);
    f("meshes", meshes);
}

// The point starts out active on every client, whatever its state on the master;
// OnLocalPlayerSpawned later asks for the real one. The registered flag remembers whether the
// manager accepted this id, so that WhenDestroyed removes only an entry of its own.
void PickPoint::WhenCreated() {
    const Ref<PickPointManager> manager = PickPointManager::Current();
    registered = manager && manager->Register(this);
    isActive = true;
    ShowMeshes(true);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PickPoint::OnLocalPlayerSpawned);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &PickPoint::OnGameModeInstantiated);
}

void PickPoint::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PickPoint::OnLocalPlayerSpawned);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &PickPoint::OnGameModeInstantiated);
    if (const Ref<PickPointManager> manager = PickPointManager::Current(); manager && registered)
        manager->Unregister(*this);
    StopAllRoutines();
    Destroyed(this);
}

// A point stays only in the modes that it lists, so an empty list switches it off in every mode.
// Without a game mode it is left as it is.
void PickPoint::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    if (modes->gameMode && std::ranges::find(availableIn, modes->gameMode->Type()) == availableIn.end())
        Host()->SetActive(false);
}

// The wait is ended first, so the state is requested once and not at each respawn. A client that
// joins after a pick would otherwise show the point as available. If the room or local player is
// missing, the request is dropped and not repeated.
void PickPoint::OnLocalPlayerSpawned(Ref<PlayerController>) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PickPoint::OnLocalPlayerSpawned);
    const Ref<PickPointManager> manager = PickPointManager::Current();
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    if (!manager || !session || !session->GetRoom() || !session->GetRoom()->LocalPlayer()) return;
    manager->Rpc("RpcGetMasterState", RpcTargets::MasterClient, pointId,
                 session->GetRoom()->LocalPlayer()->PlayerNetId());
}

void PickPoint::ShowMeshes(bool shown) {
    for (const Ref<MeshRenderer>& mesh : meshes)
        if (mesh) mesh->SetEnabled(shown);
}

// Triggers fire on each client that simulates the actor. The permission check leaves the request
// to the one that controls it, so a single entry does not produce a request from everyone.
void PickPoint::WhenTriggerEntered(Ref<Collider> other) {
    const Ref<EffectReceiver> receiver = EffectReceiver::Of(other);
    if (receiver && receiver->HasExecutionPermission()) OnOwnActorEntered(receiver);
}

void PickPoint::WhenTriggerExited(Ref<Collider> other) {
    const Ref<EffectReceiver> receiver = EffectReceiver::Of(other);
    if (receiver && receiver->HasExecutionPermission()) OnOwnActorExited(receiver);
}

void PickPoint::OnOwnActorEntered(Ref<EffectReceiver> receiver) {
    if (isActive) AskToPick(receiver);
}

// The local isActive only saves pointless calls; the master checks its own copy before it grants
// anything. The actor is sent as a net id, which RpcPickPoint resolves back to a view.
void PickPoint::AskToPick(const Ref<EffectReceiver>& receiver) const {
    const Ref<PickPointManager> manager = PickPointManager::Current();
    if (manager && receiver && isActive)
        manager->Rpc("RpcPickPoint", RpcTargets::MasterClient, pointId, receiver->NetId());
}

// Runs on the master. The flag is cleared before anything else, so of two requests that arrive
// together the second already fails the IsActive check in RpcPickPoint, without waiting for the
// deactivation call.
void PickPoint::HandlePick(Ref<EffectReceiver> picker) {
    isActive = false;
    StartRoutine(Applying(picker));
    Picked(this);
    if (const Ref<PickPointManager> manager = PickPointManager::Current())
        manager->Rpc("RpcDeactivatePoint", RpcTargets::All, pointId);
}

// Targets are gathered after the delay, not at the moment of the pick. With enableAoe the sphere's
// result replaces the picker instead of adding to it, so a picker who has left the radius gets
// nothing. The null check covers a picker who disappeared during the wait.
Routine PickPoint::Applying(Ref<EffectReceiver> picker) {
    co_await Seconds(delay);
    const ImpactSourceRef source = BattleManager::EnvironmentImpactSource();
    std::vector<Ref<EffectReceiver>> targets{picker};
    if (enableAoe)
        targets =
            TargetFinder::OverlapSphere(TargetFinderQuery(source->impactOwner), GetTransform()->Position(), radius);
    for (const Ref<EffectReceiver>& target : targets)
        if (target) target->ReceiveEffects(effects, source);
}

// Stopping the old countdown first keeps a repeated call from leaving two running; the recovery
// time simply starts afresh.
void PickPoint::Deactivate() {
    isActive = false;
    ShowMeshes(false);
    StopRoutine(recoveryRoutine);
    recoveryRoutine = StartRoutine(RecoveryCountdown());
}

Routine PickPoint::RecoveryCountdown() {
    co_await Seconds(recovery);
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    const Ref<PickPointManager> manager = PickPointManager::Current();
    // Every client counts, but the role is checked only after the wait. If the master changes in
    // the meantime, the new one finishes its own countdown and sends the call.
    if (manager && session && session->IsMasterClient()) manager->Rpc("RpcRecoveryPoint", RpcTargets::All, pointId);
}

// Recovered is raised last because its handlers call AskToPick, which does nothing while isActive
// is false. Stopping the countdown matters when the master's call arrives before the local one has
// run out, as it can for a client that joined late.
void PickPoint::Recover() {
    StopRoutine(recoveryRoutine);
    isActive = true;
    ShowMeshes(true);
    Recovered(this);
}

// An inactive state always restarts the local countdown at its full length. An active one is
// ignored if the point is active already, so Recovered is not raised for nothing.
void PickPoint::SetMasterState(bool active) {
    if (!active)
        Deactivate();
    else if (!isActive)
        Recover();
}

// An actor at full health does not use up the point on entry, but is still followed. Only one
// actor is followed at a time: another who enters meanwhile gets this first request if wounded,
// and no later ones.
void HealPoint::OnOwnActorEntered(Ref<EffectReceiver> receiver) {
    Ref<Health> health;
    if (!receiver->TryGetActorComponent(health)) return;
    if (IsActive() && !health->IsFullHp()) AskToPick(receiver);
    if (currentTarget) return;
    currentTarget = health;
    targetReceiver = receiver;
    // Damage is negative, so a hit of -12 asks for a pick and a heal of 5 does not.
    health->ImpactReceived.Add(this, [this](Ref<Health>, const Impact& impact, float) {
        if (impact.CurrentValue() <= 0 && IsActive()) AskToPick(targetReceiver);
    });
    health->Died.Add(this, [this] { DropTarget(); });
    Recovered.Add(this, &HealPoint::AskIfWounded);
}

// Serves a wounded actor who stood inside while the point recovered, since no new trigger entry
// would come.
void HealPoint::AskIfWounded() {
    if (currentTarget && !currentTarget->IsFullHp()) AskToPick(targetReceiver);
}

void HealPoint::OnOwnActorExited(Ref<EffectReceiver> receiver) {
    if (receiver == targetReceiver) DropTarget();
}

// The events are released while the references still lead to them. Recovered belongs to the point
// itself and is cleared even with nobody followed. Afterwards the next actor to enter can be
// followed.
void HealPoint::DropTarget() {
    if (currentTarget) {
        currentTarget->ImpactReceived.RemoveAll(this);
        currentTarget->Died.RemoveAll(this);
    }
    Recovered.RemoveAll(this);
    currentTarget = nullptr;
    targetReceiver = nullptr;
}

// Unlike at a heal point, a second actor who enters while another is followed is turned away
// without a request. The followed one may enter again: its handlers are not added twice, but its
// charge is checked anew.
void ChargePoint::OnOwnActorEntered(Ref<EffectReceiver> receiver) {
    Ref<PlayerSpellController> spells;
    if (!receiver->TryGetActorComponent(spells)) return;
    if (currentTarget && currentTarget != spells) return;
    if (!currentTarget) {
        currentTarget = spells;
        targetReceiver = receiver;
        // Spending the ultimate while standing inside asks at once, as the charge is then needed
        // again.
        spells->OnUltimateChargeUsed.Add(this, [this] {
            if (IsActive()) AskToPick(targetReceiver);
        });
        if (receiver->TryGetActorComponent(targetHealth)) targetHealth->Died.Add(this, [this] { DropTarget(); });
        Recovered.Add(this, &ChargePoint::AskIfNotCharged);
    }
    if (IsActive() && !spells->IsUltimateCharged()) AskToPick(receiver);
}

void ChargePoint::AskIfNotCharged() {
    if (currentTarget && !currentTarget->IsUltimateCharged()) AskToPick(targetReceiver);
}

void ChargePoint::OnOwnActorExited(Ref<EffectReceiver> receiver) {
    // One who has left is let go of altogether, so that the next to come in is served.
    if (receiver == targetReceiver) DropTarget();
}

// Health is checked separately because an actor can be followed without one; its death is then
// simply not watched.
void ChargePoint::DropTarget() {
    if (currentTarget) currentTarget->OnUltimateChargeUsed.RemoveAll(this);
    if (targetHealth) targetHealth->Died.RemoveAll(this);
    Recovered.RemoveAll(this);
    currentTarget = nullptr;
    targetReceiver = nullptr;
    targetHealth = nullptr;
}

// The handlers sit on the actor's components, which can outlive the point, so they are removed
// before the base class tears the point down.
void ChargePoint::WhenDestroyed() {
    DropTarget();
    PickPoint::WhenDestroyed();
}

// The strings are the names used in the Rpc calls, so a renamed one has to change at its callers
// too.
void PickPointManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcPickPoint", &PickPointManager::RpcPickPoint);
    rpc("RpcDeactivatePoint", &PickPointManager::RpcDeactivatePoint);
    rpc("RpcRecoveryPoint", &PickPointManager::RpcRecoveryPoint);
    rpc("RpcGetMasterState", &PickPointManager::RpcGetMasterState);
    rpc("RpcSetMasterState", &PickPointManager::RpcSetMasterState);
}

Ref<PickPointManager> PickPointManager::Current() {
    return BattleManager::instance ? BattleManager::instance->pickPointManager : nullptr;
}

// The first point keeps the id. A refused one learns of it through the false result, and calls
// sent under that id reach the first.
bool PickPointManager::Register(Ref<PickPoint> point) {
    if (!pickPoints.try_emplace(point->pointId, point).second) {
        Log::Warning("[PickPointManager] A point of id {0} is registered already: [{1}] is left out", point->pointId,
                     point->Name());
        return false;
    }
    return true;
}

// Comparing the object as well as the id keeps a point from removing another that holds the same
// id.
void PickPointManager::Unregister(const PickPoint& point) {
    const auto found = pickPoints.find(point.pointId);
    if (found != pickPoints.end() && found->second.Get() == &point) pickPoints.erase(found);
}

Ref<PickPoint> PickPointManager::FindPoint(int pointId) const {
    const auto found = pickPoints.find(pointId);
    return found != pickPoints.end() ? found->second : nullptr;
}

bool PickPointManager::IsMasterHere() const {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    return session && session->IsMasterClient();
}

// Only the master grants picks, and only for an active point. The sender must own the actor's
// view, so a client can ask only for its own actor, and that actor must be listed among the
// players. A refused request gets no answer; the asking client has changed nothing yet, so there
// is nothing to undo.
void PickPointManager::RpcPickPoint(int pointId, int actorNetId) {
    const Ref<PickPoint> point = FindPoint(pointId);
    const Ref<NetworkView> view = NetworkView::FindNetworkView(actorNetId);
    if (!IsMasterHere() || !point || !point->IsActive() || !view || view->OwnerNetId() != RpcSenderId()) return;
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players || !players->players.contains(actorNetId)) return;
    const Ref<EffectReceiver> picker = view->FindInChildren<EffectReceiver>();
    if (picker) point->HandlePick(picker);
}

// Calls from anyone but the master are ignored. The master runs this as well, which is where its
// own copy hides the meshes and starts the countdown that later sends the recovery.
void PickPointManager::RpcDeactivatePoint(int pointId) {
    if (!IsRpcFromMasterClient()) return;
    if (const Ref<PickPoint> point = FindPoint(pointId)) point->Deactivate();
}

void PickPointManager::RpcRecoveryPoint(int pointId) {
    if (!IsRpcFromMasterClient()) return;
    if (const Ref<PickPoint> point = FindPoint(pointId)) point->Recover();
}

// Answers only the player who is named, so other clients do not restart their countdowns.
// IsMasterHere comes first in the condition because it also rules out a null session before the
// room is read.
void PickPointManager::RpcGetMasterState(int pointId, int playerNetId) {
    const Ref<PickPoint> point = FindPoint(pointId);
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    if (!IsMasterHere() || !point || !session->GetRoom()) return;
    if (const Shared<NetworkPlayer> player = session->GetRoom()->GetNetworkPlayer(playerNetId))
        Rpc("RpcSetMasterState", player, pointId, playerNetId, point->IsActive());
}

void PickPointManager::RpcSetMasterState(int pointId, int, bool active) {
    if (!IsRpcFromMasterClient()) return;
    if (const Ref<PickPoint> point = FindPoint(pointId)) point->SetMasterState(active);
}

} // namespace Torvane
