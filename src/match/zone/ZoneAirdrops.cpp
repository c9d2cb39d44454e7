/*
 * Drops supply crates for both kinds of damage zone by having the chest manager spawn a template
 * high above a point on the ground. The shrinking zone plans its crates itself: once the zone
 * exists, each stage change starts one waiting routine per planned crate. The ring zone plans
 * none, so a loop that starts with the game picks random points inside the circle. Both paths ask
 * whether this peer may place crates only after their wait, so the answer is the one that holds at
 * the moment of the drop.
 */
#include "match/zone/ZoneAirdrops.h"

#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "items/chests/Chest.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/presets/MapManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "match/zone/StaticDamageZone.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/GameHubs.h"

#include <cmath>

namespace Torvane {

REGISTER(DynamicDamageZoneAirdropSpawner);
REGISTER(StaticDamageZoneAirdropSpawner);

namespace {

// The master client, who runs the match; a game outside a room runs it alone.
bool RunsTheBattle() {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    return !session || !session->InRoom() || session->IsMasterClient();
}

// Returns null and logs an error when the template or the chest manager is missing. If both are,
// the message names the template.
Ref<Chest> DropCrate(const Ref<Chest>& prefab, Vector3 position, Vector3 rotation) {
    const Ref<ChestManager> chests = ChestManager::Current();
    if (!prefab || !chests) {
        Log::Error("[ZoneAirdrop] no {0} to drop a crate with", prefab ? "chest manager" : "airdrop template");
        return nullptr;
    }
    return chests->SpawnChest(prefab, position, rotation);
}

} // namespace

void DynamicDamageZoneAirdropSpawner::Describe(Fields& f) {
    f("airdropPrefab", airdropPrefab);
    f("airdropSpawnHeight", airdropSpawnHeight);
    f("dynamicDamageZoneSpawner", dynamicDamageZoneSpawner);
}

void DynamicDamageZoneAirdropSpawner::OnValidate() {
    dynamicDamageZoneSpawner = FindComponent<DynamicDamageZoneSpawner>();
}

void DynamicDamageZoneAirdropSpawner::WhenCreated() {
    if (dynamicDamageZoneSpawner)
        dynamicDamageZoneSpawner->onDamageZoneSpawned.WaitEvent(this, &DynamicDamageZoneAirdropSpawner::OnZoneSpawn);
}

void DynamicDamageZoneAirdropSpawner::WhenDestroyed() {
    if (dynamicDamageZoneSpawner)
        dynamicDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this,
                                                                    &DynamicDamageZoneAirdropSpawner::OnZoneSpawn);
    if (zone) zone->OnStageChanged.Remove(this, &DynamicDamageZoneAirdropSpawner::OnStageChanged);
}

// Stops waiting first, so the stage handler is added to the zone only once.
void DynamicDamageZoneAirdropSpawner::OnZoneSpawn() {
    dynamicDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this, &DynamicDamageZoneAirdropSpawner::OnZoneSpawn);
    zone = dynamicDamageZoneSpawner->dynamicDamageZone;
    if (zone) zone->OnStageChanged.Add(this, &DynamicDamageZoneAirdropSpawner::OnStageChanged);
}

// The routines of one stage wait side by side. Their times are points on the match clock, not
// delays from the stage's start: a crate planned for 90 drops just after 90, whenever its stage
// began.
void DynamicDamageZoneAirdropSpawner::OnStageChanged() {
    if (!zone || !zone->IsInitialized()) return;
    // The first stage is never entered by a change: its planned crates fall in no match.
    for (const AirdropParameters& airdrop : zone->CurrentStage().airdropParameters) StartRoutine(SpawnAirdrop(airdrop));
}

// Takes the plan by value, because the routine outlives the caller's loop: the copy in its own
// frame stays valid through the wait, whatever stage the zone has reached by then.
Routine DynamicDamageZoneAirdropSpawner::SpawnAirdrop(AirdropParameters airdropParameters) {
    co_await Until([time = airdropParameters.spawnTime] { return DynamicDamageZone::MatchTime() > time; });
    if (!RunsTheBattle()) co_return;
    const Vector2 at = airdropParameters.spawnPosition;
    // The plan's y is the world's z; the height comes from the tuned setting.
    SpawnAirdrop(Vector3(at.x, airdropSpawnHeight, at.y), Vector3());
}

Ref<Chest> DynamicDamageZoneAirdropSpawner::SpawnAirdrop(Vector3 position, Vector3 rotation) {
    return DropCrate(airdropPrefab, position, rotation);
}

void StaticDamageZoneAirdropSpawner::Describe(Fields& f) {
    f("airdropPrefab", airdropPrefab);
    f("airdropSpawnHeight", airdropSpawnHeight);
    f("airdropSpawnInterval", airdropSpawnInterval);
    f("airdropSpawnCountPerInterval", airdropSpawnCountPerInterval);
    f("staticDamageZoneSpawner", staticDamageZoneSpawner);
}

void StaticDamageZoneAirdropSpawner::OnValidate() {
    staticDamageZoneSpawner = FindComponent<StaticDamageZoneSpawner>();
}

void StaticDamageZoneAirdropSpawner::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &StaticDamageZoneAirdropSpawner::OnZoneInitialize);
}

void StaticDamageZoneAirdropSpawner::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &StaticDamageZoneAirdropSpawner::OnZoneInitialize);
    StopSpawnCoroutine();
}

void StaticDamageZoneAirdropSpawner::OnZoneInitialize() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &StaticDamageZoneAirdropSpawner::OnZoneInitialize);
    StartSpawnCoroutine();
}

void StaticDamageZoneAirdropSpawner::StartSpawnCoroutine() {
    // A second start replaces the running loop. Two loops would double the crates.
    StopSpawnCoroutine();
    spawnCoroutine = StartRoutine(SpawnLoop());
}

void StaticDamageZoneAirdropSpawner::StopSpawnCoroutine() {
    spawnCoroutine.Stop();
    spawnCoroutine = {};
}

Routine StaticDamageZoneAirdropSpawner::SpawnLoop() {
    while (true) {
        // The wait stands at the top, so the `continue` below still passes through it and cannot
        // spin. It also means that the first crates fall one full interval after the start, at 30
        // seconds by default.
        co_await RealSeconds(airdropSpawnInterval);
        if (!staticDamageZoneSpawner || !staticDamageZoneSpawner->HasExecutionPermission() ||
            !staticDamageZoneSpawner->staticDamageZone)
            continue;
        // A count of zero or less drops nothing in this round.
        for (int placed = 0; placed < airdropSpawnCountPerInterval; ++placed) SpawnRandomAirdrop();
    }
}

// Needs the spawner and its zone to be set; SpawnLoop checks both before each batch.
void StaticDamageZoneAirdropSpawner::SpawnRandomAirdrop() {
    const Ref<StaticDamageZone> zone = staticDamageZoneSpawner->staticDamageZone;
    const Vector2 at = FindRandomAirdropSpawnPoint(zone->Parameters().position, zone->Radius());
    DropCrate(airdropPrefab, Vector3(at.x, airdropSpawnHeight, at.y), Vector3());
}

// Draws points in the circle until one lies on the map. With centre (50, 50), radius 25 and a draw
// of (0.6, -0.8), the candidate is (65, 30). Without a map manager the first draw is taken; after
// `PointsCastLimit` misses the centre is returned.
Vector2 StaticDamageZoneAirdropSpawner::FindRandomAirdropSpawnPoint(Vector2 zoneCenter, float zoneRadius) const {
    const Ref<MapManager> maps = GameMaps();
    for (int i = 0; i < PointsCastLimit; ++i) {
        const Vector2 candidate = zoneCenter + Random::InUnitCircle() * zoneRadius;
        if (!maps || maps->MapRect().Contains(candidate)) return candidate;
    }
    Log::Warning("[DynamicDamageZone] can't find airdrop spawn point on map inside damage zone circle. Get zone stage "
                 "position as spawn point.");
    return zoneCenter;
}

} // namespace Torvane
