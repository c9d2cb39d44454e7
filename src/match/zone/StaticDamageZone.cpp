/*
 * Runs a ring-shaped wall that hurts and tosses players who touch it, and decides where it stands.
 * On the peer with execution permission the spawner picks a preset and a centre once the game mode
 * is instantiated, builds the zone and sends the figures by RPC; the other peers build theirs from
 * that message. Init must come before the match starts, since it sets the sizes and effects that
 * the hits use. From game start to game end a routine checks the players each frame, and each
 * player in the wall has a hitting routine of their own.
 */
#include "match/zone/StaticDamageZone.h"

#include "actors/BaseController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/ImpactEffect.h"
#include "combat/effects/TossEffects.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "foundation/helpers/Collections.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/MapManager.h"
#include "match/zone/PatternParser.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/values/NetData.h"
#include "net/transport/protocol/ProtocolError.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"

#include <cmath>

namespace Torvane {

REGISTER(StaticDamageZone);
REGISTER(StaticDamageZoneSpawner);

namespace {

constexpr Color TrackColor{0.1f, 0.7f, 0.5f, 1};

} // namespace

void StaticDamageZone::Describe(Fields& f) {
    f("wallThickness", wallThickness);
    f("pushBackDelay", pushBackDelay);
    f("damageCircleTransform", damageCircleTransform);
    f("impactEffectPrefab", impactEffectPrefab);
    f("tossEffectPrefab", tossEffectPrefab);
}

// Damage and toss are written into the effect templates themselves, the same objects HitPlayer
// hands to receivers, so this must run before the first hit.
void StaticDamageZone::Init(const StaticDamageZoneParameters& zone) {
    parameters = zone;
    const Vector3 centre(zone.position.x, 0, zone.position.y);
    if (impactEffectPrefab) impactEffectPrefab->impact.value.OverrideValue(zone.damage);
    if (tossEffectPrefab) {
        tossEffectPrefab->speed.OverrideValue(zone.tossForce);
        tossEffectPrefab->targetPosition = centre;
    }
    // wallThickness is a share of the diameter: 0.04 on a zone 100 wide makes a wall 4 thick.
    scaledWallThickness = wallThickness * zone.diameter;
    halfOfScaledWallThickness = scaledWallThickness * 0.5f;
    if (damageCircleTransform) {
        const Ref<MapManager> maps = GameMaps();
        const float height = maps ? maps->MapHeight() * WallHeightOverMap : WallHeightOverMap;
        damageCircleTransform->SetLocalScale({zone.diameter, height, zone.diameter});
    }
    // Raised after the figures and the circle are set, so listeners find a zone they can read.
    onInitialize.InvokeEvent();
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &StaticDamageZone::OnGameStarted);
        modes->onGameEnded.WaitEvent(this, &StaticDamageZone::OnGameEnded);
    }
}

void StaticDamageZone::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &StaticDamageZone::OnGameStarted);
        modes->onGameEnded.StopWaitEvent(this, &StaticDamageZone::OnGameEnded);
    }
}

void StaticDamageZone::OnGameStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &StaticDamageZone::OnGameStarted);
    // Clears any earlier check routine first, so that two do not run side by side.
    StopZoneExecution();
    zoneExecutionCoroutine = StartRoutine(ZoneExecution());
}

void StaticDamageZone::OnGameEnded() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &StaticDamageZone::OnGameEnded);
    // The checks must stop before the hits do, or the next one would start hitting a player still
    // in the wall again. The hitting routines run on their own and are not ended by this call.
    StopZoneExecution();
    // Nobody is hit once the match is over.
    for (const auto& [receiver, hitting] : trackedPlayers) hitting.Stop();
    trackedPlayers.clear();
    onDeactivate.InvokeEvent();
}

void StaticDamageZone::StopZoneExecution() {
    zoneExecutionCoroutine.Stop();
    zoneExecutionCoroutine = {};
}

Routine StaticDamageZone::ZoneExecution() {
    while (true) {
        CheckPlayers();
        co_await NextFrame();
    }
}

// Measures on the ground, ignoring height. With diameter 100 and a wall 4 thick the middle line
// lies at 50 - 2 = 48, and a player counts as inside up to 4 either way, from 44 to 52. The band
// is thus twice the wall's thickness, and the middle of the zone is free of hits.
bool StaticDamageZone::IsPlayerInDamageZone(const BaseController& player) const {
    const Vector3 at = player.GetTransform()->Position();
    const float distance = glm::length(Vector2(at.x, at.z) - parameters.position);
    return std::abs(parameters.diameter * 0.5f - halfOfScaledWallThickness - distance) <= scaledWallThickness;
}

void StaticDamageZone::CheckPlayers() {
    // A player whose actor is gone is no longer hit.
    std::erase_if(trackedPlayers, [](const auto& entry) {
        // The loop below finds entries through the receivers of present players, so it could not
        // reach one whose receiver is gone.
        if (entry.first) return false;
        entry.second.Stop();
        return true;
    });
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    // Walks a copy, so the loop stays valid if something it calls changes the players' table.
    for (const auto& [netId, player] : std::vector(players->players.begin(), players->players.end())) {
        // Every peer that builds the zone runs this check, so players executed elsewhere are
        // passed over here.
        if (!player || !player->IsExecutedHere() || !player->effectReceiver) continue;
        const Ref<EffectReceiver> receiver = player->effectReceiver;
        const auto tracked = trackedPlayers.find(receiver);
        if (IsPlayerInDamageZone(*player)) {
            // A tracked player keeps the running routine. Starting a new one would hit at once on
            // every frame instead of once per pushBackDelay.
            if (tracked != trackedPlayers.end()) continue;
            Log::Info("[StaticDamageZone] start track player " +
                      DebugUtils::AddColorTag(player->Host()->Name(), TrackColor));
            trackedPlayers.emplace(receiver, StartRoutine(HitPlayer(receiver)));
        } else if (tracked != trackedPlayers.end()) {
            Log::Info("[StaticDamageZone] stop track player " +
                      DebugUtils::AddColorTag(player->Host()->Name(), TrackColor));
            // The handle lives in the entry, so the routine is stopped before the entry is erased.
            tracked->second.Stop();
            trackedPlayers.erase(tracked);
        }
    }
}

Routine StaticDamageZone::HitPlayer(Ref<EffectReceiver> receiver) {
    // Ends with the actor, whose receiver goes with it.
    while (receiver) {
        if (impactEffectPrefab) receiver->ReceiveEffect(impactEffectPrefab, BattleManager::EnvironmentImpactSource());
        // Checked again because the impact just given may have removed the actor.
        if (receiver && tossEffectPrefab)
            receiver->ReceiveEffect(tossEffectPrefab, BattleManager::EnvironmentImpactSource());
        co_await Seconds(pushBackDelay);
    }
}

void StaticDamageZoneSpawner::Describe(Fields& f) {
    f("damageZoneParameters", damageZoneParameters);
    f("prefab", prefab);
    f("gameMode", gameMode);
}

void StaticDamageZoneSpawner::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    // The name must stay the same as the one SpawnDamageZone passes to Rpc.
    rpc("RpcSpawnDamageZone", &StaticDamageZoneSpawner::RpcSpawnDamageZone);
}

void StaticDamageZoneSpawner::OnValidate() { gameMode = FindComponent<GameMode>(); }

void StaticDamageZoneSpawner::WhenCreated() {
    if (gameMode) gameMode->onGameModeInstantiated.WaitEvent(this, &StaticDamageZoneSpawner::SpawnDamageZone);
}

void StaticDamageZoneSpawner::WhenDestroyed() {
    if (gameMode) gameMode->onGameModeInstantiated.StopWaitEvent(this, &StaticDamageZoneSpawner::SpawnDamageZone);
}

void StaticDamageZoneSpawner::SpawnDamageZone() {
    // Called only to drop the subscription, so that the event does not spawn a second zone.
    WhenDestroyed();
    if (!HasExecutionPermission()) return;
    const auto [ok, presets] = PatternParser::ParseStaticZonePresetsParameters(damageZoneParameters.value);
    const Ref<PlayerManager> players = MatchPlayers();
    // With presets for 4 and 10 players, a match of 7 takes the one for 4, and so does a match of
    // 2. Without a player manager the count is 0, which picks the smallest.
    const auto preset = GetPresetParameters(presets, uint8_t(players ? players->PlayersCount() : 0));
    if (!preset)
        return Log::Error("[StaticDamageZone] no zone this match: \"damage_zone_parameters\" must read {0}",
                          PatternParser::StaticZoneParametersPattern);
    // The centre is drawn once, here, and sent with the figures, so the peers agree on it. The
    // parser refuses presets without positions, so there is one to draw.
    const StaticDamageZoneParameters parameters{preset->diameter, preset->damage, preset->tossForce,
                                                GetRandom(preset->positions)};
    // The RPC goes to the others only, so this peer builds its zone by a direct call.
    HandleSpawnDamageZone(parameters);
    Rpc("RpcSpawnDamageZone", RpcTargets::OthersBuffered, StaticZoneParametersNetData::From(parameters));
}

void StaticDamageZoneSpawner::RpcSpawnDamageZone(TaggedValue serializedParameters) {
    // The zone is the master client's to decide, who owns the mode's object, and there is one a match.
    if (const Ref<NetworkView> view = NetworkViewObserver(); !view || RpcSenderId() != view->OwnerNetId())
        return Log::Warning("[StaticDamageZone] RpcSpawnDamageZone from {0}, who is not the master client, ignored",
                            RpcSenderId());
    if (staticDamageZone) return Log::Warning("[StaticDamageZone] a second RpcSpawnDamageZone ignored");
    try {
        // Unpacking happens before the call begins, so a record refused there is logged and leaves
        // no half-built zone.
        HandleSpawnDamageZone(StaticZoneParametersNetData::ToParameters(serializedParameters));
    } catch (const NetworkBase::ProtocolError& error) {
        Log::Error("[StaticDamageZone] RpcSpawnDamageZone: {0}", error.what());
    }
}

// Both the deciding peer and the receiving ones come through here. Init runs before the spawn
// event, so listeners can already ask for centre and radius; without a template or an instance no
// event is raised.
void StaticDamageZoneSpawner::HandleSpawnDamageZone(const StaticDamageZoneParameters& parameters) {
    if (!prefab) return Log::Error("[StaticDamageZone] The spawner of {0} has no zone template", Host()->Name());
    staticDamageZone = Instantiate(prefab, Vector3(parameters.position.x, 0, parameters.position.y), Quaternion());
    if (!staticDamageZone) return;
    staticDamageZone->Init(parameters);
    staticDamageZone->Host()->SetName(prefab->Host()->Name());
    onDamageZoneSpawned.InvokeEvent();
    ZoneInitiated();
}

// Gives the origin while there is no zone. The ground position's y is the world's z.
Vector3 StaticDamageZoneSpawner::DamageZoneCenterPosition() const {
    if (!staticDamageZone) return {};
    const Vector2 at = staticDamageZone->Parameters().position;
    return {at.x, 0, at.y};
}

float StaticDamageZoneSpawner::DamageZoneRadius() const { return staticDamageZone ? staticDamageZone->Radius() : 0; }

// The order of this list is the wire format and must change together with ToParameters.
TaggedValue StaticZoneParametersNetData::From(const StaticDamageZoneParameters& parameters) {
    return TaggedList{parameters.diameter, parameters.damage, parameters.tossForce,
                      TaggedList{parameters.position.x, parameters.position.y}};
}

StaticDamageZoneParameters StaticZoneParametersNetData::ToParameters(const TaggedValue& data) {
    const auto [diameter, damage, tossForce, position] = UnpackList<float, float, float, std::vector<float>>(data);
    // The inner list unpacks at whatever length it was sent, so its size is checked before both
    // elements are read.
    if (position.size() != 2) throw NetworkBase::ProtocolError("a zone centre needs two numbers");
    return {diameter, damage, tossForce, {position[0], position[1]}};
}

} // namespace Torvane
