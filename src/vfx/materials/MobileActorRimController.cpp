/*
 * Gives a player's skin a self, ally or enemy rim as seen from the local player. It waits in two
 * steps, first for the player's skin and then for the local player's spawn, and chooses a rim once
 * both are there. From then on it listens to squad changes of both squad members, since a change
 * on either side can alter the relation.
 */
#include "vfx/materials/MobileActorRimController.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "server/ServerMode.h"
#include "visuals/skins/Skin.h"

namespace Torvane {

REGISTER(MobileActorRimController);

void MobileActorRimController::Describe(Fields& f) {
    f("player", player);
    f("selfRim", selfRim);
    f("allyRim", allyRim);
    f("enemyRim", enemyRim);
}

void MobileActorRimController::WhenCreated() {
    if (player) player->onSkinLoaded.WaitEvent(this, &MobileActorRimController::OnSkinLoaded);
}

void MobileActorRimController::OnSkinLoaded(Ref<Skin> skin) {
    player->onSkinLoaded.StopWaitEvent(this, &MobileActorRimController::OnSkinLoaded);
    actorMaterialController = skin ? skin->actorMaterialController : nullptr;
    ownerSquadMember = player->squadMember;
    // Waits for the local player only now, so that ApplyRim finds the skin's material controller
    // already stored.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &MobileActorRimController::OnLocalPlayerSpawned);
}

void MobileActorRimController::OnLocalPlayerSpawned(Ref<PlayerController> localPlayer) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &MobileActorRimController::OnLocalPlayerSpawned);
    localSquadMember = localPlayer ? localPlayer->squadMember : nullptr;
    // When the owner is the local player both members are the same one, and the second is replaced
    // by null so that the handlers are not added twice.
    for (const Ref<SquadMember>& member :
         {ownerSquadMember, localSquadMember != ownerSquadMember ? localSquadMember : nullptr}) {
        if (!member) continue;
        member->SquadJoined.Add(this, &MobileActorRimController::OnSquadChanged);
        member->SquadLeaved.Add(this, &MobileActorRimController::OnSquadChanged);
    }
    ApplyRim();
}

void MobileActorRimController::WhenDestroyed() {
    if (player) player->onSkinLoaded.StopWaitEvent(this, &MobileActorRimController::OnSkinLoaded);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &MobileActorRimController::OnLocalPlayerSpawned);
    Unsubscribe(ownerSquadMember);
    // Mirrors the subscription: a shared member was added once and is removed once.
    if (localSquadMember != ownerSquadMember) Unsubscribe(localSquadMember);
}

void MobileActorRimController::Unsubscribe(const Ref<SquadMember>& member) {
    if (!member) return;
    member->SquadJoined.Remove(this, &MobileActorRimController::OnSquadChanged);
    member->SquadLeaved.Remove(this, &MobileActorRimController::OnSquadChanged);
}

// Overrides the chosen rim for a while; ResetRim works it out again.
void MobileActorRimController::SetRim(Rim rim) {
    if (actorMaterialController) actorMaterialController->SetRim(rim);
}

void MobileActorRimController::ResetRim() { ApplyRim(); }

void MobileActorRimController::ApplyRim() {
    if (ServerMode::IsDedicatedServer() || !actorMaterialController || !player || !localSquadMember) return;
    const Ref<Squad> localSquad = localSquadMember->GetSquad();
    // The player's own id is tested first, since he may also count as a member of the local squad.
    // A missing squad or squad member falls through to the enemy rim.
    if (player->NetId() == localSquadMember->NetId())
        actorMaterialController->SetRim(selfRim);
    else if (localSquad && ownerSquadMember && localSquad->IsSquadMember(ownerSquadMember))
        actorMaterialController->SetRim(allyRim);
    else
        actorMaterialController->SetRim(enemyRim);
}

} // namespace Torvane
