/*
 * Runs a damage circle that shrinks and drifts through a match in timed stages. When the mode is
 * instantiated, the spawner on the peer with execution permission parses the parameter text, draws
 * the stages with their random centres and airdrops, creates the zone and sends the stages to the
 * others, who build the same zone from them. From the start of the game each zone works out its
 * circle every frame from the match time and the stage list, so no further messages about its
 * position are sent here.
 */
#include "match/zone/DynamicDamageZone.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "foundation/helpers/Collections.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/MapManager.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/values/NetData.h"
#include "shell/GameHubs.h"

#include <cmath>

namespace Torvane {

REGISTER(DynamicDamageZone);
REGISTER(DynamicDamageZoneSpawner);

// Seven stages over ten and a half minutes; the last circle ends at one of three places on the big island.
const char* const DynamicDamageZoneSpawner::DefaultParameters =
    "0%600/70/80/-2/2/60/2@400/60/70/-4/2/60/2@300/50/60/-6/2/60/2@200/40/50/-8/1/60/2@100/30/40/-10/1/60/2"
    "@50/20/30/-15/1/60/2@0/10/20/-30/1/60/2|-150/-100@-60/140@130/40";

// The list carries no field names, so FromNetData must unpack the same types in the same order.
// The same goes for the pair in DynamicZoneStage.
TaggedValue AirdropParameters::ToNetData() const { return PackList(spawnTime, spawnPosition); }

AirdropParameters AirdropParameters::FromNetData(const TaggedValue& data) {
    const auto [time, position] = UnpackList<float, Vector2>(data);
    return {time, position};
}

bool DynamicZoneStage::IsStageExecutionTime() const {
    const float now = DynamicDamageZone::MatchTime();
    // Both ends count, so at exactly stageEndTime the stage is still running and PassedTime01
    // gives 1.
    return reductionStartTime <= now && now <= stageEndTime;
}

float DynamicZoneStage::PassedTime01() const {
    // The result is 0 after the stage as well as before it, so a caller must test the time window
    // first, as UpdateZoneState does.
    if (!IsStageExecutionTime()) return 0;
    const float length = stageEndTime - reductionStartTime;
    // A reduction shorter than a millisecond counts as finished, which also keeps the division
    // below from dividing by zero.
    if (std::abs(length) < 0.001f) return 1;
    const float now = DynamicDamageZone::MatchTime();
    // With a reduction from 70 to 150 seconds, a match time of 90 gives 20 / 80 = 0.25.
    return std::clamp((now - reductionStartTime) / length, 0.f, 1.f);
}

std::string DynamicZoneStage::ToString() const {
    return FormatText("id {0} | pos {1} | Ø {2} | reduction start/end {3}/{4} | airdrop count: {5}", int(id),
                      Torvane::ToString(targetPosition), diameter, reductionStartTime, stageEndTime,
                      airdropParameters.size());
}

DynamicZoneStageNetData DynamicZoneStage::ToNetData() const {
    return PackList(id, targetPosition, diameter, reductionStartTime, stageEndTime, airdropParameters);
}

DynamicZoneStage DynamicZoneStage::FromNetData(const DynamicZoneStageNetData& data) {
    auto [id, position, diameter, start, end, airdrops] =
        UnpackList<uint8_t, Vector2, float, float, float, std::vector<AirdropParameters>>(data);
    return {id, position, diameter, start, end, std::move(airdrops)};
}

void DynamicDamageZone::Describe(Fields& f) {
    f("saveCircleTransform", saveCircleTransform);
    f("damageCircleTransform", damageCircleTransform);
}

float DynamicDamageZone::MatchTime() {
    return MatchModes() ? std::chrono::duration<float>(MatchModes()->GameSessionTime()).count() : 0;
}

void DynamicDamageZone::Init(const std::vector<DynamicZoneStage>& stages,
                             const std::vector<DynamicZoneStageParameters>& parameters) {
    StagesParameters.insert(StagesParameters.end(), parameters.begin(), parameters.end());
    Stages.insert(Stages.end(), stages.begin(), stages.end());
    // With either list empty, onInitialize is not raised and the game's events are not waited for,
    // so the zone never starts moving.
    if (Stages.empty() || StagesParameters.empty())
        return Log::Warning("[DynamicDamageZone] no stages in DamageZone. Stop initialization.");
    currentStageNode = Stages.begin();
    const DynamicZoneStage& first = CurrentStage();
    PlaceCircle(saveCircleTransform, first.targetPosition, first.diameter, false);
    currentDamageCircleDiameter = first.diameter;
    damageCircleCenter = first.targetPosition;
    PlaceCircle(damageCircleTransform, first.targetPosition, first.diameter, false);
    onInitialize.InvokeEvent();
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &DynamicDamageZone::OnGameStarted);
        modes->onGameEnded.WaitEvent(this, &DynamicDamageZone::OnGameEnded);
    }
}

void DynamicDamageZone::PlaceCircle(const Ref<Transform>& circle, Vector2 centre, float diameter, bool keepHeight) {
    if (!circle) return;
    // The y of a ground position is the world's z.
    circle->SetPosition({centre.x, 0, centre.y});
    float height = circle->LocalScale().y;
    // Only Init sets the height, from the map or from 1 when there is no map manager. Later moves
    // pass keepHeight and change just the width.
    if (!keepHeight) height = (GameMaps() ? GameMaps()->MapHeight() : 1.f) * WallHeightOverMap;
    circle->SetLocalScale({diameter, height, diameter});
}

const DynamicZoneStage& DynamicDamageZone::PreviousStage() const {
    // The first stage is its own predecessor, so its reduction blends between equal values and the
    // circle stands still until the second stage.
    return currentStageNode == Stages.begin() ? *currentStageNode : *std::prev(currentStageNode);
}

const DynamicZoneStageParameters& DynamicDamageZone::CurrentStageParameters() const {
    // The index is held to the last entry: with 5 parameter sets, stages 5 and 6 both use set 4.
    // The list must not be empty, or size() - 1 would wrap round; Init refuses that case.
    return StagesParameters[std::min<size_t>(CurrentStage().id, StagesParameters.size() - 1)];
}

bool DynamicDamageZone::IsInDamageArea(Vector2 groundPosition) const {
    if (!IsInitialized() || onDeactivate.IsEventCaused()) return false;
    // The damage area is everything outside the circle, and the edge itself is spared: with a
    // diameter of 600, a point 300 away from the centre is spared and one 301 away is not.
    return glm::length(groundPosition - damageCircleCenter) > currentDamageCircleDiameter * 0.5f;
}

bool DynamicDamageZone::IsInDamageArea(const Ref<Transform>& target) const {
    return target && IsInDamageArea(target->Position());
}

void DynamicDamageZone::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &DynamicDamageZone::OnGameStarted);
        modes->onGameEnded.StopWaitEvent(this, &DynamicDamageZone::OnGameEnded);
    }
}

void DynamicDamageZone::OnGameStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &DynamicDamageZone::OnGameStarted);
    StopZoneExecution();
    zoneExecutionCoroutine = StartRoutine(ZoneExecution());
}

void DynamicDamageZone::OnGameEnded() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &DynamicDamageZone::OnGameEnded);
    StopZoneExecution();
    // Besides telling listeners, this makes IsInDamageArea answer false everywhere, even for
    // positions outside the last circle.
    onDeactivate.InvokeEvent();
}

void DynamicDamageZone::StopZoneExecution() {
    // The end of the last stage and the end of the game both call this, so the check keeps
    // OnZoneStopedExecution to one call for each run.
    if (!zoneExecutionCoroutine.IsRunning()) return;
    zoneExecutionCoroutine.Stop();
    zoneExecutionCoroutine = {};
    OnZoneStopedExecution();
}

Routine DynamicDamageZone::ZoneExecution() {
    while (true) {
        UpdateZoneState();
        co_await NextFrame();
    }
}

void DynamicDamageZone::UpdateZoneState() {
    TrySwitchToNextStage();
    // The switch above stops the routine when the last stage is over, and the rest of this update
    // must then be skipped.
    if (!zoneExecutionCoroutine.IsRunning()) return;
    SetIsReducing(CurrentStage().IsStageExecutionTime());
    if (!isReducing) return;
    const float passed = CurrentStage().PassedTime01();
    // Going from 600 to 400, a passed share of 0.25 gives 550. The centre moves by the same share,
    // and since it has no farther to go than the radius shrinks, the moving circle stays inside
    // the previous one.
    currentDamageCircleDiameter = std::lerp(PreviousStage().diameter, CurrentStage().diameter, passed);
    damageCircleCenter = glm::mix(PreviousStage().targetPosition, CurrentStage().targetPosition, passed);
    PlaceCircle(damageCircleTransform, damageCircleCenter, currentDamageCircleDiameter, true);
}

void DynamicDamageZone::TrySwitchToNextStage() {
    // At most one stage is passed per call, so a zone that starts late in a match catches up over
    // several frames.
    if (MatchTime() <= CurrentStage().stageEndTime) return;
    // After the last stage the circle keeps its place and size and still does its work, because
    // onDeactivate waits for the end of the game.
    if (std::next(currentStageNode) == Stages.end()) return StopZoneExecution();
    ++currentStageNode;
    // The save circle jumps to the new target at once, while the damage circle stays put until the
    // stage's reduction begins.
    PlaceCircle(saveCircleTransform, CurrentStage().targetPosition, CurrentStage().diameter, true);
    OnStageChanged();
}

void DynamicDamageZone::SetIsReducing(bool value) {
    // The routine calls this every frame, so the moving events are raised only when the value
    // changes.
    if (value == isReducing) return;
    isReducing = value;
    if (value)
        OnStartMoving();
    else
        OnStopMoving();
}

void DynamicDamageZoneSpawner::Describe(Fields& f) {
    f("damageZoneParameters", damageZoneParameters);
    f("prefab", prefab);
    f("gameMode", gameMode);
}

void DynamicDamageZoneSpawner::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcSpawnDamageZone", &DynamicDamageZoneSpawner::RpcSpawnDamageZone);
}

void DynamicDamageZoneSpawner::OnValidate() { gameMode = FindComponent<GameMode>(); }

void DynamicDamageZoneSpawner::WhenCreated() {
    if (gameMode) gameMode->onGameModeInstantiated.WaitEvent(this, &DynamicDamageZoneSpawner::SpawnDamageZone);
}

void DynamicDamageZoneSpawner::WhenDestroyed() {
    if (gameMode) gameMode->onGameModeInstantiated.StopWaitEvent(this, &DynamicDamageZoneSpawner::SpawnDamageZone);
}

void DynamicDamageZoneSpawner::SpawnDamageZone() {
    // Called only to drop the wait for the mode; nothing is being destroyed here.
    WhenDestroyed();
    // Other peers get their zone through RpcSpawnDamageZone.
    if (!HasExecutionPermission()) return;
    const auto [ok, presets, positions] = PatternParser::ParseDynamicZoneParameters(damageZoneParameters.value);
    if (!ok)
        return Log::Error("[DynamicDamageZone] no zone this match: \"damagezone_parameters\" must read {0}",
                          PatternParser::DynamicZoneParametersPattern);
    const Vector2 lastCentre = GetRandom(positions);
    const Ref<PlayerManager> players = MatchPlayers();
    const uint8_t playersCount = uint8_t(players ? players->PlayersCount() : 0);
    const std::vector<DynamicZoneStageParameters> preset = GetStagesParameters(presets, playersCount);
    if (preset.empty()) return;
    const std::vector<DynamicZoneStage> stages = CalculateDynamicDamageZoneStages(lastCentre, preset);
    HandleSpawnDamageZone(stages, preset);
    // The stages must be sent because their centres and airdrops are random. The parameters are
    // not: a receiver picks them from its own damageZoneParameters, using this player count
    // instead of its own, which may differ by the time the call arrives.
    Rpc("RpcSpawnDamageZone", RpcTargets::OthersBuffered, ToNetData(stages), playersCount);
}

void DynamicDamageZoneSpawner::RpcSpawnDamageZone(TaggedValue serializedStages, uint8_t playersCount) {
    // The zone is the master client's to decide, who owns the mode's object, and there is one a match.
    if (const Ref<NetworkView> view = NetworkViewObserver(); !view || RpcSenderId() != view->OwnerNetId())
        return Log::Warning("[DynamicDamageZone] RpcSpawnDamageZone from {0}, who is not the master client, ignored",
                            RpcSenderId());
    if (dynamicDamageZone) return Log::Warning("[DynamicDamageZone] a second RpcSpawnDamageZone ignored");
    std::vector<DynamicZoneStage> stages;
    // Data that cannot be unpacked ends in a log line and no zone on this peer.
    try {
        stages = FromNetData(serializedStages);
    } catch (const NetworkBase::ProtocolError& error) {
        return Log::Error("[DynamicDamageZone] RpcSpawnDamageZone: {0}", error.what());
    }
    HandleSpawnDamageZone(stages, ParseAndGetStagesParameters(playersCount));
}

void DynamicDamageZoneSpawner::HandleSpawnDamageZone(const std::vector<DynamicZoneStage>& stages,
                                                     const std::vector<DynamicZoneStageParameters>& stagesParameters) {
    if (!prefab) return Log::Error("[DynamicDamageZone] The spawner of {0} has no zone template", Host()->Name());
    dynamicDamageZone = Instantiate(prefab, Vector3(), Quaternion());
    if (!dynamicDamageZone) return;
    // Init comes before onDamageZoneSpawned, so listeners can read the stages and circles at once.
    dynamicDamageZone->Init(stages, stagesParameters);
    dynamicDamageZone->Host()->SetName(prefab->Host()->Name());
    onDamageZoneSpawned.InvokeEvent();
    ZoneInitiated();
}

std::vector<DynamicZoneStage> DynamicDamageZoneSpawner::CalculateDynamicDamageZoneStages(
    Vector2 spawnPoint, const std::vector<DynamicZoneStageParameters>& stagesPreset) const {
    const size_t count = stagesPreset.size();
    std::vector<Vector2> centres(count);
    // Must come before the next line, where count - 1 would wrap round for an empty preset.
    if (count == 0) return {};
    centres[count - 1] = spawnPoint;
    // Centres are found from last to first, since only the last is given. For diameters 600, 400
    // and 300, centre 1 lies within (400 - 300) / 2 = 50 of centre 2, and centre 0 within 100 of
    // centre 1, so each circle contains the next. The test i-- > 0 visits 1 and then 0 and stops
    // before the unsigned index wraps.
    for (size_t i = count - 1; i-- > 0;)
        centres[i] = CalculateNextTargetPoint(
            centres[i + 1], (stagesPreset[i].stageDiameter - stagesPreset[i + 1].stageDiameter) * 0.5f);
    std::vector<DynamicZoneStage> stages;
    float stageStart = 0;
    for (size_t i = 0; i < count; ++i) {
        const DynamicZoneStageParameters& preset = stagesPreset[i];
        // Times run on from stage to stage. With delays of 70 and 60 and reductions of 80 and 70,
        // the first stage reduces from 70 to 150 and the second from 210 to 280.
        const float reductionStart = stageStart + preset.reductionDelay;
        const float stageEnd = reductionStart + preset.reductionTime;
        stages.push_back({uint8_t(i), centres[i], preset.stageDiameter, reductionStart, stageEnd,
                          CalculateAirdropParameters(preset, centres[i], stageStart, reductionStart)});
        stageStart = stageEnd;
    }
    return stages;
}

bool DynamicDamageZoneSpawner::InsideMap(Vector2 point) const {
    // Without a map manager every point counts as inside.
    return !GameMaps() || GameMaps()->MapRect().Contains(point);
}

Vector2 DynamicDamageZoneSpawner::CalculateNextTargetPoint(Vector2 previousTargetPoint, float radiusDelta) const {
    for (int i = 0; i < PointsCastLimit; ++i) {
        const Vector2 candidate = previousTargetPoint - Random::InUnitCircle() * radiusDelta;
        if (InsideMap(candidate)) return candidate;
    }
    Log::Warning("[DynamicDamageZone] can't find stage target point on map. Get previous stage zone target point as "
                 "current stage target point.");
    // Circles that share a centre are still nested, so this fallback keeps the rule that each
    // stage contains the next.
    return previousTargetPoint;
}

std::vector<AirdropParameters>
DynamicDamageZoneSpawner::CalculateAirdropParameters(const DynamicZoneStageParameters& stagePreset,
                                                     Vector2 stageTargetPosition, float stageStartTime,
                                                     float stageReductionStartTime) const {
    std::vector<AirdropParameters> airdrops;
    for (int draw = 0; draw < stagePreset.airdropCount; ++draw) {
        // Each draw is made separately, so airdropCount is an upper bound. With a chance of 60, a
        // draw of 60 passes and 61 is skipped.
        if (Random::Range(0, 101) > stagePreset.airdropSpawnChance) continue;
        // The drop falls in the waiting part of the stage: between 150 and 210, a random value of
        // 0.5 gives 180. Its place is drawn within the stage's target circle, so the coming
        // reduction does not leave it outside.
        const float time = stageStartTime + Random::Value() * (stageReductionStartTime - stageStartTime);
        airdrops.push_back({time, CalculateAirdropTargetPoint(stageTargetPosition, stagePreset.stageDiameter * 0.5f)});
    }
    return airdrops;
}

Vector2 DynamicDamageZoneSpawner::CalculateAirdropTargetPoint(Vector2 stageTargetPoint, float stageRadius) const {
    for (int i = 0; i < PointsCastLimit; ++i) {
        const Vector2 candidate = stageTargetPoint + Random::InUnitCircle() * stageRadius;
        if (InsideMap(candidate)) return candidate;
    }
    Log::Warning("[DynamicDamageZone] can't find airdrop spawn point on map inside damage zone circle. Get zone stage "
                 "position as spawn point.");
    return stageTargetPoint;
}

std::vector<DynamicZoneStageParameters>
DynamicDamageZoneSpawner::GetStagesParameters(const DynamicZoneStagesPresets& stageParameters, uint8_t playersCount) {
    // When no preset fits the player count the list is empty, and SpawnDamageZone then creates no
    // zone.
    return GetPresetParameters(stageParameters, playersCount).value_or(std::vector<DynamicZoneStageParameters>());
}

std::vector<DynamicZoneStageParameters>
DynamicDamageZoneSpawner::ParseAndGetStagesParameters(uint8_t playerCount) const {
    // The final positions are not needed here, as the received stages already contain their
    // centres.
    const auto [ok, presets] = PatternParser::ParseOnlyStageFromDynamicZoneParameters(damageZoneParameters.value);
    if (!ok) return {};
    return GetStagesParameters(presets, playerCount);
}

TaggedValue DynamicDamageZoneSpawner::ToNetData(const std::vector<DynamicZoneStage>& stages) { return Pack(stages); }

std::vector<DynamicZoneStage> DynamicDamageZoneSpawner::FromNetData(const TaggedValue& data) {
    return Unpack<std::vector<DynamicZoneStage>>(data);
}

Vector3 DynamicDamageZoneSpawner::DamageZoneCenterPosition() const {
    if (!dynamicDamageZone) return {};
    const Vector2 at = dynamicDamageZone->DamageCircleCenter();
    return {at.x, 0, at.y};
}

float DynamicDamageZoneSpawner::DamageZoneRadius() const {
    // A radius of 0 also stands for a zone that has not been spawned.
    return dynamicDamageZone ? dynamicDamageZone->CurrentDamageCircleRadius() : 0;
}

Vector3 DynamicDamageZoneSpawner::SaveZoneCenterPosition() const {
    // A zone can exist without being initialised, when its Init stopped for lack of stages or
    // parameters. It then has no current stage to read, so checking the pointer alone is not
    // enough.
    if (!dynamicDamageZone || !dynamicDamageZone->IsInitialized()) return {};
    const Vector2 at = dynamicDamageZone->SaveCircleCenter();
    return {at.x, 0, at.y};
}

float DynamicDamageZoneSpawner::SaveZoneRadius() const {
    return dynamicDamageZone && dynamicDamageZone->IsInitialized() ? dynamicDamageZone->CurrentStage().diameter * 0.5f
                                                                   : 0;
}

} // namespace Torvane
