#pragma once

#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "match/zone/ZoneParameters.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <unordered_map>

namespace Torvane {

class DirectionTossEffect;
class EffectReceiver;
class GameMode;
class ImpactEffect;
class BaseController;

struct StaticDamageZoneParameters {
    float diameter = 0;
    float damage = 0; // negative takes health
    float tossForce = 0;
    Vector2 position; // ground x and z of the centre
};

// The zone's figures as the master client sends them: diameter, damage, toss force and the centre's x and z.
struct StaticZoneParametersNetData {
    static TaggedValue From(const StaticDamageZoneParameters& parameters);
    // Throws a protocol error on a malformed record.
    static StaticDamageZoneParameters ToParameters(const TaggedValue& data);
};

// A ring wall that stands still for the whole match. Whoever touches its band is hit and tossed towards the centre
// at once and again every `pushBackDelay` seconds while there; inside and outside the ring are free. Each peer hits
// only the actors that it runs.
class StaticDamageZone : public Component {
public:
    GameEvent<> onInitialize, onDeactivate;
    // Of the diameter.
    RemoteSettableFloat wallThickness{"wall_thickness", 1};
    RemoteSettableFloat pushBackDelay{"push_back_delay", 1};
    Ref<Transform> damageCircleTransform;
    Ref<ImpactEffect> impactEffectPrefab;
    Ref<DirectionTossEffect> tossEffectPrefab;

    void Describe(Fields& f) override;

    // Tunes the shared effect templates to the zone, so that every later use of them in the match hits alike.
    void Init(const StaticDamageZoneParameters& parameters);
    void StopZoneExecution();
    bool IsPlayerInDamageZone(const BaseController& player) const;

    const StaticDamageZoneParameters& Parameters() const { return parameters; }
    float Radius() const { return parameters.diameter * 0.5f; }
    bool IsTracked(const Ref<EffectReceiver>& receiver) const { return trackedPlayers.contains(receiver); }

private:
    void WhenDestroyed() override;
    void OnGameStarted();
    void OnGameEnded();
    Routine ZoneExecution();
    void CheckPlayers();
    Routine HitPlayer(Ref<EffectReceiver> receiver);

    StaticDamageZoneParameters parameters;
    std::unordered_map<Ref<EffectReceiver>, RoutineHandle> trackedPlayers;
    RoutineHandle zoneExecutionCoroutine;
    float scaledWallThickness = 0, halfOfScaledWallThickness = 0;
};

// Places the match's one ring zone, on the game mode's object: the master client picks a preset for the number of
// players and one of its centres, makes the zone and sends the figures to the others, who take them as they are.
class StaticDamageZoneSpawner : public NetworkBehaviour, public IZoneParametersProvider {
public:
    GameEvent<> onDamageZoneSpawned;
    RemoteSettableString damageZoneParameters{"damage_zone_parameters",
                                              "0%50/-10/10%100/100@50/50&2%100/-10/10%10/10@500/500"};
    Ref<StaticDamageZone> prefab;
    Ref<StaticDamageZone> staticDamageZone;
    Ref<GameMode> gameMode;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void OnValidate() override;

    void SpawnDamageZone();
    void RpcSpawnDamageZone(TaggedValue serializedParameters);
    void HandleSpawnDamageZone(const StaticDamageZoneParameters& parameters);

    bool IsZoneInitiated() const override { return onDamageZoneSpawned.IsEventCaused(); }
    Vector3 DamageZoneCenterPosition() const override;
    float DamageZoneRadius() const override;
    bool HasSaveZone() const override { return false; }
    Vector3 SaveZoneCenterPosition() const override { return DamageZoneCenterPosition(); }
    float SaveZoneRadius() const override { return DamageZoneRadius(); }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

} // namespace Torvane
