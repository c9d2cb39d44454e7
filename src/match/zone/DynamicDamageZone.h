#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "match/zone/PatternParser.h"
#include "match/zone/ZoneParameters.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <list>

namespace Torvane {

class GameMode;

NAMED_ENUM(DynamicDamageZoneEventType, uint8_t, SwitchState, StopMoving, StartMoving);

// A supply drop that a stage plans: when, in seconds of the match, and where on the ground.
struct AirdropParameters {
    float spawnTime = 0;
    Vector2 spawnPosition;

    TaggedValue ToNetData() const;
    // Throws a protocol error on a malformed record.
    static AirdropParameters FromNetData(const TaggedValue& data);
    bool operator==(const AirdropParameters&) const = default;
};

// A stage on the wire: its id, centre, diameter, both times and its airdrops, each a time and a place.
using DynamicZoneStageNetData = TaggedValue;

// One stage as it is played, its times in seconds of the match.
struct DynamicZoneStage {
    uint8_t id = 0;
    Vector2 targetPosition;
    float diameter = 0;
    float reductionStartTime = 0;
    float stageEndTime = 0;
    std::vector<AirdropParameters> airdropParameters;

    bool IsStageExecutionTime() const;
    float PassedTime01() const;
    std::string ToString() const;
    DynamicZoneStageNetData ToNetData() const;
    // Throws a protocol error on a malformed record.
    static DynamicZoneStage FromNetData(const DynamicZoneStageNetData& data);
};

// The shrinking zone of a battle royale, on every peer alike: a safe circle where the current stage will end, and
// a damage circle that waits, then shrinks and slides toward it on the shared match clock.
class DynamicDamageZone : public Component {
public:
    GameEvent<> onInitialize, onDeactivate;
    Event<> OnStageChanged, OnStartMoving, OnStopMoving, OnZoneStopedExecution;
    Ref<Transform> saveCircleTransform, damageCircleTransform;
    std::list<DynamicZoneStage> Stages;
    std::vector<DynamicZoneStageParameters> StagesParameters;

    void Describe(Fields& f) override;

    void Init(const std::vector<DynamicZoneStage>& stages, const std::vector<DynamicZoneStageParameters>& parameters);
    bool IsInDamageArea(Vector2 groundPosition) const;
    bool IsInDamageArea(Vector3 position) const { return IsInDamageArea(Vector2(position.x, position.z)); }
    bool IsInDamageArea(const Ref<Transform>& target) const;

    bool IsInitialized() const { return onInitialize.IsEventCaused(); }
    const DynamicZoneStage& CurrentStage() const { return *currentStageNode; }
    const DynamicZoneStage& PreviousStage() const;
    // The last one when this peer's own schedule has fewer stages than the one it was sent.
    const DynamicZoneStageParameters& CurrentStageParameters() const;
    bool IsReducing() const { return isReducing; }
    float CurrentDamageCircleDiameter() const { return currentDamageCircleDiameter; }
    float CurrentDamageCircleRadius() const { return currentDamageCircleDiameter * 0.5f; }
    Vector2 DamageCircleCenter() const { return damageCircleCenter; }
    Vector2 SaveCircleCenter() const { return CurrentStage().targetPosition; }
    // Seconds of the match on the shared clock; 0 before its start.
    static float MatchTime();

private:
    void WhenDestroyed() override;
    void OnGameStarted();
    void OnGameEnded();
    void StopZoneExecution();
    Routine ZoneExecution();
    void UpdateZoneState();
    void TrySwitchToNextStage();
    void SetIsReducing(bool value);
    void PlaceCircle(const Ref<Transform>& circle, Vector2 centre, float diameter, bool keepHeight);

    std::list<DynamicZoneStage>::const_iterator currentStageNode;
    RoutineHandle zoneExecutionCoroutine;
    bool isReducing = false;
    float currentDamageCircleDiameter = 0;
    Vector2 damageCircleCenter;
};

// Computes the match's zone on the master client, on the game mode's object: the preset for the number of players,
// every stage's centre, times and airdrops; makes the zone here and sends the stages to every other peer and every
// later joiner. Each peer takes the damage and tick figures from its own schedule.
class DynamicDamageZoneSpawner : public NetworkBehaviour, public IZoneParametersProvider {
public:
    static constexpr int PointsCastLimit = 100;
    static const char* const DefaultParameters;

    GameEvent<> onDamageZoneSpawned;
    RemoteSettableString damageZoneParameters{"damagezone_parameters", DefaultParameters};
    Ref<DynamicDamageZone> prefab;
    Ref<DynamicDamageZone> dynamicDamageZone;
    Ref<GameMode> gameMode;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void OnValidate() override;

    void SpawnDamageZone();
    void RpcSpawnDamageZone(TaggedValue serializedStages, uint8_t playersCount);
    void HandleSpawnDamageZone(const std::vector<DynamicZoneStage>& stages,
                               const std::vector<DynamicZoneStageParameters>& stagesParameters);

    std::vector<DynamicZoneStage>
    CalculateDynamicDamageZoneStages(Vector2 spawnPoint,
                                     const std::vector<DynamicZoneStageParameters>& stagesPreset) const;
    Vector2 CalculateNextTargetPoint(Vector2 previousTargetPoint, float radiusDelta) const;
    std::vector<AirdropParameters> CalculateAirdropParameters(const DynamicZoneStageParameters& stagePreset,
                                                              Vector2 stageTargetPosition, float stageStartTime,
                                                              float stageReductionStartTime) const;
    Vector2 CalculateAirdropTargetPoint(Vector2 stageTargetPoint, float stageRadius) const;
    static std::vector<DynamicZoneStageParameters> GetStagesParameters(const DynamicZoneStagesPresets& stageParameters,
                                                                       uint8_t playersCount);
    std::vector<DynamicZoneStageParameters> ParseAndGetStagesParameters(uint8_t playerCount) const;

    static TaggedValue ToNetData(const std::vector<DynamicZoneStage>& stages);
    static std::vector<DynamicZoneStage> FromNetData(const TaggedValue& data);

    bool IsZoneInitiated() const override { return onDamageZoneSpawned.IsEventCaused(); }
    Vector3 DamageZoneCenterPosition() const override;
    float DamageZoneRadius() const override;
    bool HasSaveZone() const override { return true; }
    Vector3 SaveZoneCenterPosition() const override;
    float SaveZoneRadius() const override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    bool InsideMap(Vector2 point) const;
};

} // namespace Torvane
