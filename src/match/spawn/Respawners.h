#pragma once

#include "combat/impacts/Impact.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <vector>

namespace Torvane {

class BaseController;
class CameraSnapPoint;
class EffectBase;
class Health;
class PlayerController;

// What the respawn screen reads: a countdown that the respawner runs.
class IRespawner {
public:
    Event<float> RespawnTimeLeftChanged;

    virtual float RespawnTimeLeft() const = 0;
    virtual bool IsRespawnerActive() const = 0;

protected:
    ~IRespawner() = default;
};

// Respawns the local player a fixed time after each death, and meanwhile points the camera at the killer.
class LocalPlayerRespawner : public Component, public IRespawner {
public:
    Event<> RespawnerDisabled;
    RemoteSettableFloat respawnTime{"respawn_time", 10};
    RemoteSettableBool autoresurrect{"auto_resurrect", true};
    // Given to the player right after each respawn.
    Ref<EffectBase> invulnerabilityRespawnPref;

    void Describe(Fields& f) override;

    float RespawnTimeLeft() const override { return respawnTimeLeft; }
    bool IsRespawnerActive() const override { return isRespawnerActive; }
    void RespawnLocalPlayer();
    void SwitchCameraBackOnPlayer();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameStart();
    void OnGameEnd();
    void OnLocalPlayerSpawned();
    void Arm();
    void OnPlayerDeath(Ref<Health> target, ImpactSourceRef killer);
    void SwitchCameraAfterDeath(Ref<Health> target, ImpactSourceRef source);
    void SetRespawnTimeLeft(float value);
    Routine Respawn();
    Routine FollowWithCamera(Ref<BaseController> target, float delay);
    void MoveCollisionAnchor(const Ref<PlayerController>& local, const Ref<BaseController>& target,
                             const Ref<CameraSnapPoint>& point);

    float respawnTimeLeft = 0;
    bool isRespawnerActive = false;
    bool armed = false;
    RoutineHandle respawnRoutine, cameraRoutine;
    Ref<Health> followedHealth;
    Ref<BaseController> followed;
    // The local camera's own anchor, taken back when the view returns to the local player.
    Ref<Transform> ownAncor;
};

// Respawns a dead local player at fixed waves of match time.
class WaveLocalPlayerRespawner : public Component, public IRespawner {
public:
    RemoteSettableFloat respawnWaveTime{"wave_interval", 30};
    std::vector<Ref<EffectBase>> respawnEffects;

    void Describe(Fields& f) override;

    float RespawnTimeLeft() const override { return respawnTimeLeft; }
    bool IsRespawnerActive() const override { return isRespawnerActive; }
    void ExecuteRespawnWave();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameStart();
    void OnGameEnd();
    void SetRespawnTimeLeft(float value);
    Routine Waves();

    float respawnTimeLeft = 0;
    bool isRespawnerActive = false;
    RoutineHandle waveRoutine;
};

// Watches the local player's deaths in the warm-up before the start; a warm-up death is not respawned by it.
class PreGameLocalPlayerRespawner : public Component {
public:
    Event<float> RespawnTimeLeftChanged;
    RemoteSettableBool allowRespawnInPreGameStart{"allow_respawn_in_pre_game_start", true};
    RemoteSettableFloat respawnTime{"pre_game_respawn_time", 3};
    Ref<EffectBase> invulnerabilityRespawnPref;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawn();
    void OnPrepareGameStart();
    void OnPlayerDeath() {}
    void Unsubscribe();

    float respawnTimeLeft = 0;
    bool listening = false;
};

} // namespace Torvane
