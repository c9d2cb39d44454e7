/*
 * Collects the spawn points that suit the current mode, has the local player spawned, and then
 * moves him as the match goes on. He gets a random free point on spawning and respawning, and a
 * dealt point when the game starts. Dealing lets peers with the same ids, points and session start
 * time each work out a different point for each player without exchanging messages. The team
 * variant does the same within a squad's own group of points, and waits if the squad is not yet
 * known. The static-zone variant also takes note of its damage zone.
 */
#include "match/spawn/PlayerSpawnModule.h"

#include "actors/aim/AimControllers.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/render/components/MeshRenderer.h"
#include "foundation/DebugUtils.h"
#include "foundation/helpers/Collections.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "match/zone/StaticDamageZone.h"
#include "server/ServerMode.h"
#include "shell/data/LayersManager.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(SpawnPoint);
REGISTER(PlayerSpawnModule);
REGISTER(TeamDeathmatchPlayerSpawn);
REGISTER(StaticZonePlayerSpawnModule);

void SpawnPoint::Describe(Fields& f) {
    f("type", type);
    f("spawnPointsGroup", spawnPointsGroup);
    f("availableGameModes", availableGameModes);
}

void SpawnPoint::WhenStarted() {
    // Inactive children are included, so a mesh whose object is activated later stays hidden too.
    for (const Ref<MeshRenderer>& renderer : FindAllInChildren<MeshRenderer>(Inactive::Include))
        renderer->SetEnabled(false);
}

void PlayerSpawnModule::OnValidate() { gameMode = FindComponent<GameMode>(); }

void PlayerSpawnModule::WhenCreated() {
    if (gameMode) gameMode->onGameModeInstantiated.WaitEvent(this, &PlayerSpawnModule::OnGameModeInstantiated);
}

// The running mode comes first, then the mode found beside this module, and `Debug` if there is
// neither.
GameModeType PlayerSpawnModule::ModeType() const {
    const Ref<GameModeManager> modes = MatchModes();
    return modes && modes->gameMode ? modes->gameMode->Type() : gameMode ? gameMode->Type() : GameModeType::Debug;
}

// The order matters: the points are gathered and the listeners attached before the player is
// spawned, because the spawn event leads straight to choosing a point. A dedicated server gathers
// the points but has no local player to place.
void PlayerSpawnModule::OnGameModeInstantiated() {
    if (gameMode) gameMode->onGameModeInstantiated.StopWaitEvent(this, &PlayerSpawnModule::OnGameModeInstantiated);
    FindSpawnPointsForCurrentGameMode();
    if (ServerMode::IsDedicatedServer()) return;
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    players->onLocalPlayerSpawned.WaitEvent(this, &PlayerSpawnModule::OnLocalPlayerSpawn);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &PlayerSpawnModule::OnGameStart);
    players->LocalPlayerRespawned.Add(this, &PlayerSpawnModule::OnLocalPlayerRespawn);
    // The pose is only a placeholder, as `OnLocalPlayerSpawn` moves the player to a real point.
    players->SpawnLocalPlayer(Vector3(), Quaternion());
}

void PlayerSpawnModule::WhenDestroyed() {
    if (gameMode) gameMode->onGameModeInstantiated.StopWaitEvent(this, &PlayerSpawnModule::OnGameModeInstantiated);
    // A dedicated server returned early from `OnGameModeInstantiated` too, so it has none of the
    // subscriptions below to undo.
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers()) {
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerSpawnModule::OnLocalPlayerSpawn);
        players->LocalPlayerRespawned.RemoveAll(this);
    }
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &PlayerSpawnModule::OnGameStart);
}

void PlayerSpawnModule::FindSpawnPointsForCurrentGameMode() {
    const std::vector<Ref<SpawnPoint>> all = SceneObject::FindAllInScenes<SpawnPoint>();
    if (all.empty()) return Log::Error("No one spawn point was founded on scene!");
    const GameModeType mode = ModeType();
    spawnPoints.clear();
    for (const Ref<SpawnPoint>& point : all)
        if (point->type != SpawnPointType::Bots &&
            std::ranges::find(point->availableGameModes, mode) != point->availableGameModes.end())
            spawnPoints.push_back(point);
    // This marks that the search has run, not that it found something: it is set even if no point
    // suits the mode.
    pointsFound = true;
    if (spawnPoints.empty()) Log::Error("No one spawn point for GameMode [{0}] was founded!", EnumName(mode));
}

// The players of other peers stand on the foes' layer, a listen host on his own: a point is free of both.
bool PlayerSpawnModule::IsFree(const SpawnPoint& point) {
    const Ref<LayersManager> layers = MatchLayers();
    if (!layers) return true;
    // These are half extents, so the tested box is two thirds of a unit wide: for a point at x =
    // 10 it runs from about 9.67 to 10.33.
    const Vector3 half(1.f / 3);
    return Physics::OverlapInto(Convex::Box(point.GetTransform()->Position(), half), colliders,
                                {layers->enemyAndPlayer})
        .empty();
}

Ref<SpawnPoint> PlayerSpawnModule::GetRandomSpawnPoint() {
    if (spawnPoints.empty()) {
        Log::Error("No one spawn point for GameMode [{0}] was founded!", EnumName(ModeType()));
        return nullptr;
    }
    // A copy is shuffled, because dealing relies on `spawnPoints` keeping its order.
    std::vector<Ref<SpawnPoint>> shuffled = spawnPoints;
    Shuffle(shuffled);
    for (const Ref<SpawnPoint>& point : shuffled)
        if (point && IsFree(*point)) return point;
    // With each point taken, a shared one is better than none.
    return GetRandom(spawnPoints);
}

// Gives each sharer a different point. A player's rank among the sorted ids is his index into the
// shuffled points: for sharers 7, 3 and 5 the sorted order is 3, 5, 7, so player 5 has rank 1 and
// gets `points[1]`. Peers agree only if they pass the same sharers and the same points in the same
// order.
Ref<SpawnPoint> PlayerSpawnModule::DealSpawnPoint(int netId, std::vector<Ref<SpawnPoint>> points,
                                                  std::vector<int> sharers) const {
    // The ids may arrive in a different order on each peer, and sorting makes the ranks equal
    // everywhere.
    std::ranges::sort(sharers);
    const auto place = std::ranges::find(sharers, netId);
    const size_t rank = size_t(place - sharers.begin());
    // Null tells the caller to choose another way: the player is not among the sharers, or there
    // are too few points. With 3 points, the fourth sharer has rank 3 and gets none.
    if (place == sharers.end() || rank >= points.size()) return nullptr;
    // Seeding from the session's start time gives the same shuffle wherever that time is the same,
    // yet varies it between sessions. Without a mode the seed is 0.
    RandomGenerator draw(uint64_t(gameMode ? gameMode->GameSessionStartTime : 0));
    Shuffle(points, draw);
    return points[rank];
}

// Everyone in the registry takes a rank, bots included, so the points must suffice for all of
// them. A player left without one falls back to a random point.
Ref<SpawnPoint> PlayerSpawnModule::GetStartSpawnPoint(const BaseController& player) {
    std::vector<int> everyone;
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, registered] : players->players) everyone.push_back(netId);
    const Ref<SpawnPoint> dealt = DealSpawnPoint(player.NetId(), spawnPoints, std::move(everyone));
    return dealt ? dealt : GetRandomSpawnPoint();
}

void PlayerSpawnModule::TeleportPlayerToSpawnPoint(Ref<BaseController> player, Ref<SpawnPoint> spawnPoint) {
    if (!player) return;
    if (!spawnPoint)
        return Log::Warning("[Player Spawn] Can't teleport Player [{0}] cause SpawnPoint is null!", player->NetId());
    const Ref<Transform> point = spawnPoint->GetTransform();
    player->GetTransform()->SetPose(point->Position(), point->Rotation());
    Ref<BaseAimController> aim;
    // The aim keeps a target rotation of its own, so the point's direction has to be handed to it
    // as well as to the transform.
    if (player->TryGetActorComponent(aim))
        if (const Ref<PlayerAimController> playerAim = aim.As<PlayerAimController>()) {
            // Forward (1, 0, 0) gives a yaw of 90 degrees. A forward y of -0.5 gives a pitch of
            // +30, so looking down is positive. The clamp keeps a y that rounding pushed just past
            // 1 from turning `asin` into NaN.
            const Vector3 forward = point->Forward();
            const float yaw = std::atan2(forward.x, forward.z) * DegreesPerRadian;
            const float pitch = -std::asin(std::clamp(forward.y, -1.f, 1.f)) * DegreesPerRadian;
            playerAim->SetTargetRotation({pitch, yaw});
        }
    Log::Info(DebugUtils::AddColorTag(
        fmt::format("[Player Spawn] Teleport Player [{0}] to SpawnPoint [{1}]", player->NetId(), spawnPoint->Name()),
        Color{0.9f, 0.1f, 0.3f}));
}

void PlayerSpawnModule::TeleportPlayerToRandomSpawnPoint(Ref<BaseController> player) {
    TeleportPlayerToSpawnPoint(player, GetRandomSpawnPoint());
}

void PlayerSpawnModule::OnLocalPlayerSpawn(Ref<PlayerController> localPlayer) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerSpawnModule::OnLocalPlayerSpawn);
    TeleportPlayerToRandomSpawnPoint(localPlayer);
}

// Shared with the team variant, whose `OnGameStart` replaces the one below.
void PlayerSpawnModule::StopWaitingForGameStart() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &PlayerSpawnModule::OnGameStart);
}

// Moves the player a second time, from the random point of his spawn to his dealt one. By now the
// registry should hold the players who share the points.
void PlayerSpawnModule::OnGameStart() {
    StopWaitingForGameStart();
    const Ref<PlayerManager> players = MatchPlayers();
    if (players && players->LocalPlayer())
        TeleportPlayerToSpawnPoint(players->LocalPlayer(), GetStartSpawnPoint(*players->LocalPlayer()));
}

void PlayerSpawnModule::OnLocalPlayerRespawn(Ref<PlayerController> localPlayer) {
    TeleportPlayerToRandomSpawnPoint(localPlayer);
}

// Narrows the choice step by step: a free point of the squad's group, then a taken one of that
// group. Without a squad, or with an empty group, it becomes any point of the mode.
Ref<SpawnPoint> TeamDeathmatchPlayerSpawn::GetRandomSquadSpawnPoint(Ref<Squad> squad) {
    if (spawnPoints.empty()) {
        Log::Error("No one spawn point for GameMode [{0}] was founded!", EnumName(ModeType()));
        return nullptr;
    }
    if (!squad) {
        Log::Warning("Player has no squad [{0}]! Return random spawn point!", EnumName(ModeType()));
        return GetRandomSpawnPoint();
    }
    std::vector<Ref<SpawnPoint>> group = GroupOf(*squad);
    if (group.empty()) {
        Log::Warning("No one spawn point for Squad [{0}] was founded! Return random spawn point!", squad->Id());
        return GetRandomSpawnPoint();
    }
    Shuffle(group);
    for (const Ref<SpawnPoint>& point : group)
        if (IsFree(*point)) return point;
    return GetRandom(group);
}

// The points keep the order of `spawnPoints`, which `DealSpawnPoint` needs to be alike on each
// peer.
std::vector<Ref<SpawnPoint>> TeamDeathmatchPlayerSpawn::GroupOf(const Squad& squad) const {
    std::vector<Ref<SpawnPoint>> group;
    for (const Ref<SpawnPoint>& point : spawnPoints)
        if (point && point->spawnPointsGroup == squad.Id()) group.push_back(point);
    return group;
}

// Ranks count within the squad only. If its members are 4 and 9, player 9 has rank 1 and gets the
// second of the group's shuffled points, however many other squads there are.
Ref<SpawnPoint> TeamDeathmatchPlayerSpawn::GetStartSquadSpawnPoint(const BaseController& player, Ref<Squad> squad) {
    if (!squad) return GetRandomSquadSpawnPoint(squad);
    std::vector<int> mates;
    for (const Ref<SquadMember>& member : squad->Members())
        if (member) mates.push_back(member->NetId());
    const Ref<SpawnPoint> dealt = DealSpawnPoint(player.NetId(), GroupOf(*squad), std::move(mates));
    return dealt ? dealt : GetRandomSquadSpawnPoint(squad);
}

void TeamDeathmatchPlayerSpawn::OnLocalPlayerSpawn(Ref<PlayerController> localPlayer) {
    const Ref<SquadMember> member = localPlayer->squadMember;
    TeleportPlayerToSpawnPoint(localPlayer, GetRandomSquadSpawnPoint(member ? member->GetSquad() : nullptr));
    // A player who comes after the start learns his squad later, and goes to its side then.
    const Ref<GameModeManager> modes = MatchModes();
    // Before the start there is no need to listen here, because `OnGameStart` places the player
    // again and does its own waiting.
    if (member && !member->IsInSquad() && modes && modes->IsInGame())
        member->SquadJoined.Add(this, &TeamDeathmatchPlayerSpawn::OnLateSquadJoined);
}

void TeamDeathmatchPlayerSpawn::OnLocalPlayerRespawn(Ref<PlayerController> localPlayer) {
    TeleportPlayerToSpawnPoint(
        localPlayer,
        GetRandomSquadSpawnPoint(localPlayer->squadMember ? localPlayer->squadMember->GetSquad() : nullptr));
}

void TeamDeathmatchPlayerSpawn::OnGameStart() {
    StopWaitingForGameStart();
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!local || !local->squadMember) return;
    if (local->squadMember->IsInSquad())
        return TeleportPlayerToSpawnPoint(local, GetStartSquadSpawnPoint(*local, local->squadMember->GetSquad()));
    // The squad may arrive after the start signal. `OnSquadJoined` then takes over and deals the
    // point one frame later.
    local->squadMember->SquadJoined.Add(this, &TeamDeathmatchPlayerSpawn::OnSquadJoined);
}

void TeamDeathmatchPlayerSpawn::OnSquadJoined(Ref<Squad>, Ref<SquadMember> member) {
    // Only the first join places the player, so a later change of squad does not teleport him in
    // mid-game.
    member->SquadJoined.RemoveAll(this);
    if (const Ref<PlayerController> player = member->FindComponent<PlayerController>())
        StartRoutine(PlaceAmongMates(player));
}

Routine TeamDeathmatchPlayerSpawn::PlaceAmongMates(Ref<PlayerController> player) {
    // The room's squads are filled one member after another in a single frame: the points are dealt once all are in.
    co_await NextFrame();
    // The player is tested again, since he may have gone during the frame's wait. The squad is
    // also read only now, when its member list is complete.
    if (player && player->squadMember)
        TeleportPlayerToSpawnPoint(player, GetStartSquadSpawnPoint(*player, player->squadMember->GetSquad()));
}

void TeamDeathmatchPlayerSpawn::OnLateSquadJoined(Ref<Squad> squad, Ref<SquadMember> member) {
    member->SquadJoined.RemoveAll(this);
    // The mates already stand, so a free point can be told from a taken one.
    if (const Ref<PlayerController> player = member->FindComponent<PlayerController>())
        TeleportPlayerToSpawnPoint(player, GetRandomSquadSpawnPoint(squad));
}

void TeamDeathmatchPlayerSpawn::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    PlayerSpawnModule::WhenDestroyed();
    // `SquadJoined` belongs to the squad member and not to this module, so a handler still waiting
    // for a squad must be removed before the module goes.
    const Ref<SquadManager> squads = MatchSquads();
    if (const Ref<SquadMember> member = squads ? squads->LocalPlayerSquadMember() : nullptr)
        member->SquadJoined.RemoveAll(this);
}

void StaticZonePlayerSpawnModule::OnValidate() {
    PlayerSpawnModule::OnValidate();
    staticDamageZoneSpawner = FindComponent<StaticDamageZoneSpawner>();
}

void StaticZonePlayerSpawnModule::WhenCreated() {
    PlayerSpawnModule::WhenCreated();
    // The spawner is optional. Without one nothing is awaited, which is why `OnDamageZoneSpawned`
    // can use it without a null test.
    if (staticDamageZoneSpawner)
        staticDamageZoneSpawner->onDamageZoneSpawned.WaitEvent(this, &StaticZonePlayerSpawnModule::OnDamageZoneSpawned);
}

void StaticZonePlayerSpawnModule::WhenDestroyed() {
    PlayerSpawnModule::WhenDestroyed();
    if (staticDamageZoneSpawner)
        staticDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this,
                                                                   &StaticZonePlayerSpawnModule::OnDamageZoneSpawned);
}

void StaticZonePlayerSpawnModule::OnDamageZoneSpawned() {
    staticDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this, &StaticZonePlayerSpawnModule::OnDamageZoneSpawned);
    // The spawner is taken as the source of the zone's parameters only now that its zone has been
    // spawned.
    zoneParameters = staticDamageZoneSpawner;
}

} // namespace Torvane
