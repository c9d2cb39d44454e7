/*
 * Turns the local player's entry into and exit from a trigger volume into biome changes on the
 * match's BiomManager. The player is learned from PlayerManager's spawn event, and until then
 * contacts are ignored. A dedicated server neither subscribes nor reacts.
 */
#include "vfx/biomes/BiomController.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/physics/colliders/Collider.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(BiomController);

void BiomController::Describe(Fields& f) { f("biom", biom); }

void BiomController::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &BiomController::OnLocalPlayerSpawned);
}

void BiomController::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &BiomController::OnLocalPlayerSpawned);
}

void BiomController::OnLocalPlayerSpawned(Ref<PlayerController> player) { localPlayer = player; }

// Only the local player's own body counts: other players, bots and projectiles change nothing.
bool BiomController::IsLocalPlayer(const Ref<Collider>& other) const {
    if (!localPlayer || !other) return false;
    // The collider may sit on a child of the player's object, so the search goes up through the
    // parents. Comparing network ids then tells the local player from the others; a collider with
    // no player above it fails the test.
    const Ref<PlayerController> player = other->Host()->FindInParents<PlayerController>();
    return player && player->NetId() == localPlayer->NetId();
}

void BiomController::WhenTriggerEntered(Ref<Collider> other) {
    if (ServerMode::IsDedicatedServer() || !IsLocalPlayer(other)) return;
    if (const Ref<BiomManager> biomes = MatchBiomes()) biomes->SetBiom(biom);
}

void BiomController::WhenTriggerExited(Ref<Collider> other) {
    if (ServerMode::IsDedicatedServer() || !IsLocalPlayer(other)) return;
    if (const Ref<BiomManager> biomes = MatchBiomes()) biomes->ResetBiom();
}

} // namespace Torvane
