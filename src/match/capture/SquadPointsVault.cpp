/*
 * Moves squad points between a squad's statistic, the players who carry them and the backpacks
 * they drop on death. A vault or backpack reacts to a trigger on the master and calls a Player...
 * method of the manager; that method checks the request and announces an Rpc... handler, which
 * alone changes the carried points, the backpack map and the statistic. Announce runs the handler
 * on the master first and then sends it, so the next decision already sees the result. Each peer
 * builds its own copy of a backpack under a shared id. A vault is usable only after the game mode
 * exists and the match has started.
 */
#include "match/capture/SquadPointsVault.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/SceneObject.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/objects/NetworkView.h"
#include "statistics/CommonStatistics.h"
#include "vfx/materials/Instancers.h"

#include <cmath>

namespace Torvane {

REGISTER(SquadPointsVaultManager);
REGISTER(SquadPointsVault);
REGISTER(SquadPointsBackpack);

namespace {

// Same value as CapturablePoint::NullSquadId. A backpack gets it when its carrier is in no squad
// at the drop.
constexpr uint8_t NoSquad = 228;

// Looks only on the collider's own object, not on its parents; the backpack's trigger does its own
// wider search.
Ref<PlayerController> VaultVisitor(const Ref<Collider>& other) {
    return other ? other->Host()->FindComponent<PlayerController>() : nullptr;
}

Ref<Squad> VaultSquadOf(const Ref<PlayerController>& player) {
    return player && player->squadMember && player->squadMember->IsInSquad() ? player->squadMember->GetSquad()
                                                                             : nullptr;
}

Ref<SquadPointsVaultManager> VaultManagerOfMode() {
    const Ref<GameMode> mode = MatchGameMode();
    return mode ? mode->FindComponent<SquadPointsVaultManager>() : nullptr;
}

bool IsLocalSquad(uint8_t squadId) {
    const Ref<SquadManager> squads = MatchSquads();
    return squads && squads->IsLocalPlayerSquad(squadId);
}

} // namespace

void SquadPointsVaultManager::Describe(Fields& f) {
    NetworkBehaviour::Describe(f);
    f("pointsGainPerTick", pointsGainPerTick);
    f("tickRate", tickRate);
    f("maxPointsCount", maxPointsCount);
    f("squadPointsBackPackPrefab", squadPointsBackPackPrefab);
}

// Announce sends handlers by these names, so a name changed here must change in the calls of
// Announce too.
void SquadPointsVaultManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcStealPoints", &SquadPointsVaultManager::RpcStealPoints);
    rpc("RpcCollectPoints", &SquadPointsVaultManager::RpcCollectPoints);
    rpc("RpcSpawnBackPack", &SquadPointsVaultManager::RpcSpawnBackPack);
    rpc("RpcPickBackPack", &SquadPointsVaultManager::RpcPickBackPack);
    rpc("RpcReturnPointsToBase", &SquadPointsVaultManager::RpcReturnPointsToBase);
}

// A sender id of -1 is taken as a call made on this peer, which is how Announce applies a handler
// before sending it. Otherwise the sender must own the manager's network view.
bool SquadPointsVaultManager::IsFromMaster() const {
    if (RpcSenderId() == -1) return true;
    const Ref<NetworkView> view = NetworkViewObserver();
    return view && RpcSenderId() == view->OwnerNetId();
}

Ref<PlayerController> SquadPointsVaultManager::PlayerOf(int playerId) {
    const Ref<PlayerManager> players = MatchPlayers();
    const Ref<BaseController> player = players ? players->players.ValueOr(playerId) : nullptr;
    return player ? player.As<PlayerController>() : nullptr;
}

Shared<SquadStatistic> SquadPointsVaultManager::StatisticOf(uint8_t squadId) {
    const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics();
    return statistics ? statistics->Find(squadId) : nullptr;
}

// Looks up with find, since operator[] would create an entry, and having an entry is what marks a
// player as a carrier.
float SquadPointsVaultManager::CarriedBy(int playerId) const {
    const auto entry = pointsCapturedByPlayer.find(playerId);
    return entry == pointsCapturedByPlayer.end() ? 0 : entry->second;
}

void SquadPointsVaultManager::PlayerStealPoints(int playerId, uint8_t squadId, float pointsValue) {
    const Ref<PlayerController> player = PlayerOf(playerId);
    if (!player) return;
    // Read before the announce, because the handler creates the entry. Only a player who starts to
    // carry needs the death handler.
    const bool firstPoints = !pointsCapturedByPlayer.contains(playerId);
    Announce("RpcStealPoints", &SquadPointsVaultManager::RpcStealPoints, playerId, squadId, pointsValue);
    if (firstPoints && player->health) {
        // Removing first keeps a single subscription, even if an earlier announce was turned down
        // by its handler and left no entry.
        player->health->Died.RemoveAll(this);
        player->health->Died.Add(this, &SquadPointsVaultManager::DropPointsOnDeath);
    }
}

void SquadPointsVaultManager::PlayerCollectPoint(int playerId, uint8_t squadId) {
    const auto entry = pointsCapturedByPlayer.find(playerId);
    if (entry == pointsCapturedByPlayer.end()) return;
    if (const Ref<PlayerController> player = PlayerOf(playerId); player && player->health)
        player->health->Died.RemoveAll(this);
    // Announce takes its arguments by reference and sends them after the handler has run. The
    // handler erases this entry, so passing entry->second itself would send freed memory.
    const float carried = entry->second;
    Announce("RpcCollectPoints", &SquadPointsVaultManager::RpcCollectPoints, playerId, squadId, carried);
}

void SquadPointsVaultManager::PlayerPickBackPack(int playerId, uint8_t squadId, const std::string& backPackId) {
    const auto backpack = spawnedBackpacks.find(backPackId);
    if (backpack == spawnedBackpacks.end() || !backpack->second)
        return Log::Info("Not found backpack with id {0}", backPackId);
    const Ref<PlayerController> player = PlayerOf(playerId);
    const Ref<Squad> own = VaultSquadOf(player);
    if (!own) return;
    // squadId is the squad of the backpack. A player of another squad takes nothing in hand: the
    // points go straight to that player's own squad. The id is copied because backPackId may
    // belong to the backpack, which the handler destroys before Announce sends.
    if (own->Id() != squadId)
        return Announce("RpcReturnPointsToBase", &SquadPointsVaultManager::RpcReturnPointsToBase, own->Id(),
                        std::string(backPackId));
    const bool carries = pointsCapturedByPlayer.contains(playerId);
    // A carrier must stay below the limit after the pick. With a limit of 100 and 60 carried, a
    // backpack of 40 is refused and one of 39 is taken. A player who carries nothing takes a
    // backpack of any size.
    if (carries && CarriedBy(playerId) + backpack->second->currentPoints >= maxPointsCount) return;
    if (!carries && player->health) {
        player->health->Died.RemoveAll(this);
        player->health->Died.Add(this, &SquadPointsVaultManager::DropPointsOnDeath);
    }
    Announce("RpcPickBackPack", &SquadPointsVaultManager::RpcPickBackPack, playerId, squadId, std::string(backPackId));
}

void SquadPointsVaultManager::DropPointsOnDeath(Ref<Health> target, ImpactSourceRef) {
    if (!target) return;
    target->Died.RemoveAll(this);
    // Made once here and sent along, so that every peer files its backpack under the same key and
    // later picks and returns find it.
    const std::string guid = Guid::New().ToString();
    Announce("RpcSpawnBackPack", &SquadPointsVaultManager::RpcSpawnBackPack, guid, target->NetId());
}

void SquadPointsVaultManager::RpcStealPoints(int playerId, uint8_t squadId, float pointsValue) {
    const Shared<SquadStatistic> statistic = StatisticOf(squadId);
    if (!IsFromMaster() || !PlayerOf(playerId) || !statistic || !std::isfinite(pointsValue)) return;
    // The first steal creates the entry at zero. The same amount leaves the statistic below, so
    // the total stays the same. Listeners are told in between, when the statistic still holds the
    // old count.
    pointsCapturedByPlayer[playerId] += pointsValue;
    OnPlayerPointsChanged(playerId, true);
    statistic->RemovePoint(pointsValue);
}

void SquadPointsVaultManager::RpcCollectPoints(int playerId, uint8_t squadId, float pointsValue) {
    const Shared<SquadStatistic> statistic = StatisticOf(squadId);
    // The erase stands last so that the entry goes only when the other checks have passed. It
    // returns 0 for a player who carries nothing, so a repeated delivery adds no points.
    if (!IsFromMaster() || !statistic || !std::isfinite(pointsValue) || !pointsCapturedByPlayer.erase(playerId)) return;
    OnPlayerPointsChanged(playerId, false);
    statistic->AddPoints(pointsValue);
}

void SquadPointsVaultManager::RpcSpawnBackPack(std::string guid, int playerId) {
    if (!IsFromMaster() || !pointsCapturedByPlayer.contains(playerId) || spawnedBackpacks.contains(guid)) return;
    const Ref<PlayerController> player = PlayerOf(playerId);
    const float carried = CarriedBy(playerId);
    // The carry ends before the player and the prefab are checked. If either is missing, the
    // points are gone from the player and no backpack holds them.
    pointsCapturedByPlayer.erase(playerId);
    OnPlayerPointsChanged(playerId, false);
    if (!player || !squadPointsBackPackPrefab) return;
    const Ref<Squad> squad = VaultSquadOf(player);
    const Ref<SquadPointsBackpack> backpack =
        Instantiate(squadPointsBackPackPrefab, player->GetTransform()->Position(), Quaternion());
    backpack->Init(guid, squad ? squad->Id() : NoSquad, carried);
    spawnedBackpacks[guid] = backpack;
}

void SquadPointsVaultManager::RpcPickBackPack(int playerId, uint8_t squadId, std::string backPackId) {
    const auto backpack = spawnedBackpacks.find(backPackId);
    if (!IsFromMaster() || !PlayerOf(playerId) || !MatchSquads() || !MatchSquads()->FindSquad(squadId) ||
        backpack == spawnedBackpacks.end() || !backpack->second)
        return;
    // Added before RemoveBackpack, which destroys the object that holds currentPoints.
    pointsCapturedByPlayer[playerId] += backpack->second->currentPoints;
    OnPlayerPointsChanged(playerId, true);
    RemoveBackpack(backPackId);
}

void SquadPointsVaultManager::RpcReturnPointsToBase(uint8_t squadId, std::string backPackId) {
    const auto backpack = spawnedBackpacks.find(backPackId);
    const Shared<SquadStatistic> statistic = StatisticOf(squadId);
    if (!IsFromMaster() || !statistic || backpack == spawnedBackpacks.end() || !backpack->second) return;
    statistic->AddPoints(backpack->second->currentPoints);
    RemoveBackpack(backPackId);
}

void SquadPointsVaultManager::RemoveBackpack(const std::string& id) {
    const auto backpack = spawnedBackpacks.find(id);
    if (backpack == spawnedBackpacks.end()) return;
    // An entry whose reference is already empty skips the destroy but is still erased.
    if (backpack->second) backpack->second->Host()->Destroy();
    spawnedBackpacks.erase(backpack);
}

void SquadPointsVault::Describe(Fields& f) {
    f("squadPointVaultGroup", squadPointVaultGroup);
    f("projectorMeshRenderer", projectorMeshRenderer);
    f("allyColor", allyColor);
    f("enemyColor", enemyColor);
}

void SquadPointsVault::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &SquadPointsVault::OnGameModeInstantiated);
}

void SquadPointsVault::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameModeInstantiated.StopWaitEvent(this, &SquadPointsVault::OnGameModeInstantiated);
        modes->onGameStarted.StopWaitEvent(this, &SquadPointsVault::OnGameStarted);
    }
    // Walks a copy, because StopStealing erases from the map and would invalidate the loop's
    // iterator.
    for (const auto& [player, routine] : std::unordered_map(enemiesOnVaultPoint)) StopStealing(player);
}

void SquadPointsVault::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    modes->onGameModeInstantiated.StopWaitEvent(this, &SquadPointsVault::OnGameModeInstantiated);
    squadPointsVaultManager = VaultManagerOfMode();
    // In a mode without a vault manager the vault removes its own object and never waits for the
    // start.
    if (!squadPointsVaultManager) return Host()->Destroy();
    // Copied once: Steal works with these values, while IsFull reads the limit from the manager.
    pointsGainPerTick = squadPointsVaultManager->pointsGainPerTick;
    tickRate = squadPointsVaultManager->tickRate;
    maxPointsCount = squadPointsVaultManager->maxPointsCount;
    modes->onGameStarted.WaitEvent(this, &SquadPointsVault::OnGameStarted);
}

void SquadPointsVault::OnGameStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &SquadPointsVault::OnGameStarted);
    if (projectorMeshRenderer) projectorMeshRenderer->SetColor(GetOwnerColor());
}

Ref<Squad> SquadPointsVault::SquadOwner() const {
    const Ref<SquadManager> squads = MatchSquads();
    return squads ? squads->FindSquad(squadPointVaultGroup) : nullptr;
}

Shared<SquadStatistic> SquadPointsVault::SquadOwnerStatistic() const {
    const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics();
    return statistics ? statistics->Find(squadPointVaultGroup) : nullptr;
}

float SquadPointsVault::Points() const {
    const Shared<SquadStatistic> statistic = SquadOwnerStatistic();
    return statistic ? statistic->SquadPointsCount() : 0;
}

bool SquadPointsVault::IsStarted() const { return MatchStarted(); }

Color SquadPointsVault::GetOwnerColor() const { return IsLocalSquad(squadPointVaultGroup) ? allyColor : enemyColor; }

// Until the manager's network object is initialised, this peer counts as master. Without a manager
// nobody does.
bool SquadPointsVault::IsMaster() const {
    return squadPointsVaultManager && (!squadPointsVaultManager->IsNetworkObjectInitialized() ||
                                       squadPointsVaultManager->HasExecutionPermission());
}

void SquadPointsVault::WhenTriggerEntered(Ref<Collider> other) {
    if (!IsMaster() || !IsStarted()) return;
    const Ref<PlayerController> player = VaultVisitor(other);
    if (!player) return;
    const Ref<Squad> squad = VaultSquadOf(player);
    // A player without a squad fails this test and goes on to steal like an enemy.
    if (squad && squad->Id() == squadPointVaultGroup)
        return squadPointsVaultManager->PlayerCollectPoint(player->NetId(), squadPointVaultGroup);
    // A second enter for the same player must not start a second routine, which would double the
    // stealing.
    if (enemiesOnVaultPoint.contains(player)) return;
    enemiesOnVaultPoint[player] = StartRoutine(Steal(player));
    player->OnOwnerLeft.Add(this, &SquadPointsVault::OnOwnerLeft);
    if (player->health) player->health->Died.Add(this, &SquadPointsVault::OnPlayerDied);
}

// Any stealer who walks out stops, whatever squad he is in.
void SquadPointsVault::WhenTriggerExited(Ref<Collider> other) { StopStealing(VaultVisitor(other)); }

void SquadPointsVault::OnPlayerDied(Ref<Health> target, ImpactSourceRef) {
    if (target) StopStealing(target->GetActorComponent<PlayerController>());
}

// Does nothing for a player who isn't stealing, so exit, death, leaving and destruction may call
// it in any order. RemoveAll(this) drops the vault's handlers; the manager subscribes under its
// own pointer, so a thief who walks out still drops the points on death.
void SquadPointsVault::StopStealing(Ref<PlayerController> player) {
    const auto entry = enemiesOnVaultPoint.find(player);
    if (entry == enemiesOnVaultPoint.end()) return;
    StopRoutine(entry->second);
    enemiesOnVaultPoint.erase(entry);
    if (!player) return;
    player->OnOwnerLeft.RemoveAll(this);
    if (player->health) player->health->Died.RemoveAll(this);
}

Routine SquadPointsVault::Steal(Ref<PlayerController> player) {
    while (player && squadPointsVaultManager) {
        // The wait comes first, so a visit shorter than one tick steals nothing. Player and
        // manager may vanish meanwhile and are checked again.
        co_await Seconds(tickRate);
        if (!player || !squadPointsVaultManager) co_return;
        const int id = player->NetId();
        // Skips the tick but keeps the routine alive, so stealing resumes once the vault refills
        // or the player has room. A vault with 8 points and a gain of 10 gives nothing.
        if (Points() < pointsGainPerTick || squadPointsVaultManager->IsFull(id)) continue;
        const float carried = squadPointsVaultManager->CarriedBy(id);
        // The part of the gain that would pass the limit. With a gain of 10 and a limit of 100, a
        // carrier of 95 has an excess of 5 and takes 5; a carrier of 85 has -5, clamped to 0, and
        // takes all 10.
        const float excess =
            carried > 0 ? std::clamp(carried + pointsGainPerTick - maxPointsCount, 0.f, pointsGainPerTick) : 0;
        squadPointsVaultManager->PlayerStealPoints(id, squadPointVaultGroup, pointsGainPerTick - excess);
    }
}

void SquadPointsBackpack::Describe(Fields& f) {
    f("meshRenderer", meshRenderer);
    f("allyColor", allyColor);
    f("enemyColor", enemyColor);
}

// Must follow Instantiate: until manager is set here, the trigger ignores everyone.
void SquadPointsBackpack::Init(const std::string& id, uint8_t squadId, float pointsValue) {
    backpackId = id;
    squadPointVaultGroup = squadId;
    currentPoints = pointsValue;
    manager = VaultManagerOfMode();
    if (meshRenderer) meshRenderer->SetColor(GetOwnerColor());
}

Color SquadPointsBackpack::GetOwnerColor() const { return IsLocalSquad(squadPointVaultGroup) ? allyColor : enemyColor; }

// Only a living player of a real squad picks a backpack up or sends it home; summons and the squadless cannot.
void SquadPointsBackpack::WhenTriggerEntered(Ref<Collider> other) {
    if (!manager || !(!manager->IsNetworkObjectInitialized() || manager->HasExecutionPermission()) || !other) return;
    // The collider may sit on a child of the player, so the search climbs the parents to the
    // nearest Health.
    Ref<Health> health = other->Host()->FindComponent<Health>();
    for (Ref<SceneObject> parent = other->Host()->Parent(); !health && parent; parent = parent->Parent())
        health = parent->FindComponent<Health>();
    if (!health || health->IsDead()) return;
    const Ref<PlayerController> player = health->GetActorComponent<PlayerController>();
    if (!player || !VaultSquadOf(player)) return;
    // Passes the backpack's squad, not the player's; the manager compares the two. The call can
    // destroy this backpack, so nothing may use its members afterwards.
    manager->PlayerPickBackPack(player->NetId(), squadPointVaultGroup, backpackId);
}

} // namespace Torvane
