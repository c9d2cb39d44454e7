#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class Chest;
class DynamicDamageZone;
class DynamicDamageZoneSpawner;
class StaticDamageZoneSpawner;
struct AirdropParameters;

// Drops the supply crates that the shrinking zone planned for each stage, at their times of the match, through the
// chest manager. Every peer waits for them; only the master client places them, and the others get the crates from
// the chest manager.
class DynamicDamageZoneAirdropSpawner : public Component {
public:
    Ref<Chest> airdropPrefab;
    RemoteSettableFloat airdropSpawnHeight{"airdrop_spawn_height", 250};
    Ref<DynamicDamageZoneSpawner> dynamicDamageZoneSpawner;

    void Describe(Fields& f) override;
    void OnValidate() override;

    void OnZoneSpawn();
    void OnStageChanged();
    Ref<Chest> SpawnAirdrop(Vector3 position, Vector3 rotation);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    Routine SpawnAirdrop(AirdropParameters airdropParameters);

    Ref<DynamicDamageZone> zone;
};

// Drops crates inside the ring zone, a few at a time at a steady interval from the match's start. Only the master
// client places them.
class StaticDamageZoneAirdropSpawner : public Component {
public:
    static constexpr int PointsCastLimit = 100;

    Ref<Chest> airdropPrefab;
    RemoteSettableFloat airdropSpawnHeight{"airdrop_spawn_height", 250};
    // Seconds of real time.
    RemoteSettableFloat airdropSpawnInterval{"airdrop_spawn_interval", 30};
    // A fraction rounds up: 2.5 drops three.
    RemoteSettableFloat airdropSpawnCountPerInterval{"airdrop_count_per_interval", 2};
    Ref<StaticDamageZoneSpawner> staticDamageZoneSpawner;

    void Describe(Fields& f) override;
    void OnValidate() override;

    // At the match's start.
    void OnZoneInitialize();
    void StartSpawnCoroutine();
    void StopSpawnCoroutine();
    void SpawnRandomAirdrop();
    Vector2 FindRandomAirdropSpawnPoint(Vector2 zoneCenter, float zoneRadius) const;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    Routine SpawnLoop();

    RoutineHandle spawnCoroutine;
};

} // namespace Torvane
