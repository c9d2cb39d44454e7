/*
 * Brings the local player back after death on a client, in two ways, and follows warm-up deaths
 * separately; on a dedicated server these components subscribe to nothing. The first respawner
 * starts a countdown at each death and then asks PlayerManager for the respawn, while a second
 * routine moves the camera from killer to killer until the respawn event returns it. The wave
 * respawner runs one repeating countdown for the match and revives the player only if he is dead
 * when it runs out. Handlers are added at creation, spawn or start and taken off again at the end
 * of the match or on destruction.
 */
#include "match/spawn/Respawners.h"

#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "ui/hud/PlayerUI.h"
#include "visuals/camera/CameraCollisionController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

namespace Torvane {

REGISTER(LocalPlayerRespawner);
REGISTER(WaveLocalPlayerRespawner);
REGISTER(PreGameLocalPlayerRespawner);

// Only the settings are passed on; the countdown, the flags and the routine handles are runtime
// state.
void LocalPlayerRespawner::Describe(Fields& f) {
    f("respawnTime", respawnTime);
    f("autoresurrect", autoresurrect);
    f("invulnerabilityRespawnPref", invulnerabilityRespawnPref);
}

void LocalPlayerRespawner::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &LocalPlayerRespawner::OnGameStart);
        modes->onGameEnded.WaitEvent(this, &LocalPlayerRespawner::OnGameEnd);
    }
    // This one does not depend on autoresurrect: the camera returns to the player after a respawn
    // even when this component did not cause it.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->LocalPlayerRespawned.Add(this, &LocalPlayerRespawner::SwitchCameraBackOnPlayer);
}

void LocalPlayerRespawner::OnGameStart() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &LocalPlayerRespawner::OnGameStart);
    // Without autoresurrect nothing is armed: no countdown begins at a death and isRespawnerActive
    // stays false.
    if (!autoresurrect) return;
    if (MatchLocalPlayer()) return Arm();
    // A player who joins a running match spawns after the start, and is armed then.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &LocalPlayerRespawner::OnLocalPlayerSpawned);
}

void LocalPlayerRespawner::OnLocalPlayerSpawned() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &LocalPlayerRespawner::OnLocalPlayerSpawned);
    // A spawn before the match is running must not arm the respawner, or warm-up deaths would
    // start its countdown.
    const Ref<GameModeManager> modes = MatchModes();
    if (modes && modes->IsInGame()) Arm();
}

void LocalPlayerRespawner::Arm() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    // The flag keeps the Died handler single; a second one would run OnPlayerDeath twice for one
    // death. It is set only after the checks, so a call that finds no player or no health leaves
    // the respawner unarmed.
    if (armed || !local || !local->health) return;
    armed = true;
    // Nothing adds this handler again after a respawn, so later deaths are caught only as long as
    // the player keeps the same Health.
    local->health->Died.Add(this, &LocalPlayerRespawner::OnPlayerDeath);
    isRespawnerActive = true;
}

// Starts the countdown and the camera move as separate routines, stopping the older ones first so
// that two never compete. A death without a killer, or by something that has no controller, passes
// null, and FollowWithCamera then looks for someone alive.
void LocalPlayerRespawner::OnPlayerDeath(Ref<Health>, ImpactSourceRef killer) {
    StopRoutine(respawnRoutine);
    respawnRoutine = StartRoutine(Respawn());
    const Ref<ActorEntity> owner = killer && killer->impactOwner ? killer->impactOwner->Actor() : nullptr;
    StopRoutine(cameraRoutine);
    cameraRoutine = StartRoutine(FollowWithCamera(owner ? owner->FindComponent<BaseController>() : nullptr, 0));
}

void LocalPlayerRespawner::SetRespawnTimeLeft(float value) {
    respawnTimeLeft = value;
    RespawnTimeLeftChanged(value);
}

// Counts down once per frame and publishes each value. The first wait comes before any
// subtraction, so the frame of the death does not shorten the time. With 0.03 left and a frame of
// 0.05 the value becomes -0.02, the inner test skips the wait, and 0 is published and the player
// respawned in that same frame. A respawnTime of 0 skips the loop and respawns one frame after the
// death.
Routine LocalPlayerRespawner::Respawn() {
    SetRespawnTimeLeft(respawnTime);
    co_await NextFrame();
    while (respawnTimeLeft > 0) {
        SetRespawnTimeLeft(respawnTimeLeft - Time::Delta());
        if (respawnTimeLeft > 0) co_await NextFrame();
    }
    SetRespawnTimeLeft(0);
    // Dropped before the respawn, so a handler that stops respawnRoutine during that call no
    // longer refers to the routine now running.
    respawnRoutine = {};
    RespawnLocalPlayer();
}

void LocalPlayerRespawner::RespawnLocalPlayer() {
    if (const Ref<PlayerManager> players = MatchPlayers()) players->RespawnLocalPlayer();
    // Looked up after the respawn, so the effect goes to whoever is the local player by then. A
    // missing effect, player or receiver skips only the effect.
    const Ref<PlayerController> local = MatchLocalPlayer();
    Ref<EffectReceiver> receiver;
    if (invulnerabilityRespawnPref && local && local->TryGetActorComponent(receiver))
        receiver->ReceiveEffect(invulnerabilityRespawnPref, ImpactSource::Environment(*local));
}

void LocalPlayerRespawner::OnGameEnd() {
    if (!autoresurrect) return;
    // A player who is dead when the match ends stays dead: the pending countdown is dropped and no
    // longer reaches RespawnLocalPlayer.
    StopRoutine(respawnRoutine);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &LocalPlayerRespawner::OnGameEnd);
    if (const Ref<PlayerController> local = MatchLocalPlayer(); local && local->health)
        local->health->Died.RemoveAll(this);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &LocalPlayerRespawner::OnLocalPlayerSpawned);
    armed = false;
    // Cleared before the event, so a listener that asks IsRespawnerActive already gets false.
    isRespawnerActive = false;
    RespawnerDisabled();
}

void LocalPlayerRespawner::SwitchCameraBackOnPlayer() {
    // A follow still waiting would pull the view away again. If the one followed died 0.2 seconds
    // before this respawn, its half-second delay would end 0.3 seconds after it.
    StopRoutine(cameraRoutine);
    cameraRoutine = StartRoutine(FollowWithCamera(MatchLocalPlayer(), 0));
}

// Runs when the one followed is about to die and passes the view on to the killer, whose own death
// leads here again. The half second keeps the victim in view, and since FollowWithCamera tests the
// killer after that wait, a killer who dies meanwhile is passed over.
void LocalPlayerRespawner::SwitchCameraAfterDeath(Ref<Health> target, ImpactSourceRef source) {
    if (target) target->PreDied.RemoveAll(this);
    const Ref<ActorEntity> owner = source && source->impactOwner ? source->impactOwner->Actor() : nullptr;
    StopRoutine(cameraRoutine);
    cameraRoutine = StartRoutine(FollowWithCamera(owner ? owner->FindComponent<BaseController>() : nullptr, 0.5f));
}

Routine LocalPlayerRespawner::FollowWithCamera(Ref<BaseController> target, float delay) {
    co_await NextFrame();
    if (delay > 0) co_await Seconds(delay);
    // Tested after the waits, as the target may have died during them.
    if (!target || !target->IsAlive()) {
        target = nullptr;
        if (const Ref<PlayerManager> players = MatchPlayers())
            for (const auto& [netId, player] : players->players)
                if (player && player->IsAlive()) {
                    // The first one alive in the order of the map, which may be the local player.
                    // If nobody is alive, the routine ends below and the view and its handlers
                    // stay as they are.
                    target = player;
                    break;
                }
    }
    if (!target) co_return;
    const Ref<PlayerController> local = MatchLocalPlayer();
    // A HUD exists only for a human on a client: the others follow without one.
    if (const Ref<PlayerUI> ui = local ? local->Hud() : nullptr) ui->ConnectHpBar(target->health);
    // Removed even when the target is the same as before, so following one player twice does not
    // leave two handlers on his health.
    if (followedHealth) followedHealth->PreDied.RemoveAll(this);
    // The labels of the one followed before come back; the local player never shows his own.
    if (followed && followed != target && followed != local && followed->worldCanvas)
        followed->worldCanvas->SetActive(true);
    followed = target;
    followedHealth = target->health;
    followedHealth->PreDied.Add(this, &LocalPlayerRespawner::SwitchCameraAfterDeath);
    if (target->worldCanvas) target->worldCanvas->SetActive(false);
    const Ref<CameraSnapPoint> point =
        target->cameraSnapGroup ? target->cameraSnapGroup->GetSnapPoint(target->cameraSnapGroup->startingSnapPoint)
                                : nullptr;
    // Without a snap point the camera stays where it is, though the health bar, the labels and the
    // death handler have already moved to the target.
    if (!point) co_return;
    if (const Ref<CameraManager> cameras = GameCameras(); cameras && cameras->cameraController)
        cameras->SwitchCamera(point);
    MoveCollisionAnchor(local, target, point);
}

// The local camera's obstacle handler looks past the one followed, from that one's anchor.
void LocalPlayerRespawner::MoveCollisionAnchor(const Ref<PlayerController>& local, const Ref<BaseController>& target,
                                               const Ref<CameraSnapPoint>& point) {
    const Ref<CameraCollisionController> collision =
        local && local->cameraSnapGroup ? local->cameraSnapGroup->cameraCollisionController : nullptr;
    if (!collision) return;
    // Saved on the first call only, before MoveAncor runs; read later, it could be the anchor of a
    // player followed in between.
    if (!ownAncor) ownAncor = collision->ancor;
    Ref<Transform> anchor = ownAncor;
    // For another player the anchor comes from his own collision controller, and is null if he has
    // none; for the local player the saved one is used.
    if (target != local) {
        const Ref<CameraCollisionController> theirs =
            target->cameraSnapGroup ? target->cameraSnapGroup->cameraCollisionController : nullptr;
        anchor = theirs ? theirs->ancor : nullptr;
    }
    const Ref<Transform> centre =
        target->effectReceiver ? target->effectReceiver->GetSpanPointTransform(SnapPointType::Center) : nullptr;
    collision->MoveAncor(point, centre, anchor);
}

// The object can go at any stage of the match, so this undoes every subscription, including those
// that OnGameStart or OnGameEnd may have ended already.
void LocalPlayerRespawner::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    StopRoutine(respawnRoutine);
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &LocalPlayerRespawner::OnGameStart);
        modes->onGameEnded.StopWaitEvent(this, &LocalPlayerRespawner::OnGameEnd);
    }
    if (const Ref<PlayerManager> players = MatchPlayers()) {
        players->LocalPlayerRespawned.RemoveAll(this);
        players->onLocalPlayerSpawned.StopWaitEvent(this, &LocalPlayerRespawner::OnLocalPlayerSpawned);
    }
    if (const Ref<PlayerController> local = MatchLocalPlayer(); local && local->health)
        local->health->Died.RemoveAll(this);
    // The one followed is often another player, whom the removal from the local player's health
    // does not reach.
    if (followedHealth) followedHealth->PreDied.RemoveAll(this);
}

void WaveLocalPlayerRespawner::Describe(Fields& f) {
    f("respawnWaveTime", respawnWaveTime);
    f("respawnEffects", respawnEffects);
}

// Does not wait for the player's spawn: each wave looks up the local player itself, so one who
// joins late is covered too.
void WaveLocalPlayerRespawner::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &WaveLocalPlayerRespawner::OnGameStart);
        modes->onGameEnded.WaitEvent(this, &WaveLocalPlayerRespawner::OnGameEnd);
    }
}

void WaveLocalPlayerRespawner::OnGameStart() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &WaveLocalPlayerRespawner::OnGameStart);
    waveRoutine = StartRoutine(Waves());
    isRespawnerActive = true;
}

void WaveLocalPlayerRespawner::SetRespawnTimeLeft(float value) {
    respawnTimeLeft = value;
    RespawnTimeLeftChanged(value);
}

// The time left starts at 0, so the first pass with a frame time above zero takes it below 0 and
// calls a wave at once. After that a wave comes each time respawnWaveTime runs out, 30 seconds by
// default. The part below zero is dropped: -0.02 becomes 30, not 29.98. The loop has no exit of
// its own and runs until its handle is stopped.
Routine WaveLocalPlayerRespawner::Waves() {
    while (true) {
        SetRespawnTimeLeft(respawnTimeLeft - Time::Delta());
        if (respawnTimeLeft < 0) {
            // Reset before the wave, so code that reads the time during the respawn sees a full
            // interval.
            SetRespawnTimeLeft(respawnWaveTime);
            ExecuteRespawnWave();
            Log::Info(DebugUtils::AddColorTag("[Respawner] call respawn wave for local player", Colors::Green));
        }
        co_await NextFrame();
    }
}

void WaveLocalPlayerRespawner::ExecuteRespawnWave() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    // A living player lets the wave pass. The wait therefore depends on the moment of death: with
    // 3 seconds left on the timer it is 3 seconds, just after a wave nearly the whole interval.
    if (!local || !local->health || !local->health->IsDead()) return;
    if (const Ref<PlayerManager> players = MatchPlayers()) players->RespawnLocalPlayer();
    Ref<EffectReceiver> receiver;
    // The player was looked up before the respawn, so the effects go to that same controller.
    if (!respawnEffects.empty() && local->TryGetActorComponent(receiver))
        receiver->ReceiveEffects(respawnEffects, ImpactSource::Environment(*local));
}

void WaveLocalPlayerRespawner::OnGameEnd() {
    StopRoutine(waveRoutine);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &WaveLocalPlayerRespawner::OnGameEnd);
    isRespawnerActive = false;
}

void WaveLocalPlayerRespawner::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    StopRoutine(waveRoutine);
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &WaveLocalPlayerRespawner::OnGameStart);
        modes->onGameEnded.StopWaitEvent(this, &WaveLocalPlayerRespawner::OnGameEnd);
    }
}

void PreGameLocalPlayerRespawner::Describe(Fields& f) {
    f("allowRespawnInPreGameStart", allowRespawnInPreGameStart);
    f("respawnTime", respawnTime);
    f("invulnerabilityRespawnPref", invulnerabilityRespawnPref);
}

void PreGameLocalPlayerRespawner::WhenCreated() {
    if (ServerMode::IsDedicatedServer() || !allowRespawnInPreGameStart) return;
    // Records that the subscriptions were made, so WhenDestroyed goes by what was done here and
    // not by what the setting reads at that time.
    listening = true;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PreGameLocalPlayerRespawner::OnLocalPlayerSpawn);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.WaitEvent(this, &PreGameLocalPlayerRespawner::OnPrepareGameStart);
}

void PreGameLocalPlayerRespawner::OnLocalPlayerSpawn() {
    // Waits for one spawn only; the Died handler then stays on that player's health until the
    // preparation for the start.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PreGameLocalPlayerRespawner::OnLocalPlayerSpawn);
    if (const Ref<PlayerController> local = MatchLocalPlayer(); local && local->health)
        local->health->Died.Add(this, &PreGameLocalPlayerRespawner::OnPlayerDeath);
}

// Ends the watch before the match begins, so deaths in the match no longer reach this component.
void PreGameLocalPlayerRespawner::OnPrepareGameStart() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &PreGameLocalPlayerRespawner::OnPrepareGameStart);
    Unsubscribe();
}

// Shared by the preparation for the start and by destruction, whichever comes first; does nothing
// when there is no local player or he has no health.
void PreGameLocalPlayerRespawner::Unsubscribe() {
    if (const Ref<PlayerController> local = MatchLocalPlayer(); local && local->health)
        local->health->Died.RemoveAll(this);
}

void PreGameLocalPlayerRespawner::WhenDestroyed() {
    if (!listening) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PreGameLocalPlayerRespawner::OnLocalPlayerSpawn);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &PreGameLocalPlayerRespawner::OnPrepareGameStart);
    Unsubscribe();
}

} // namespace Torvane
