/*
 * Chooses which player this client's camera and health bar follow. The switcher listens to the
 * local player's respawn and death and to a lost match, and applies a preset for each, which calls
 * one of the manager's methods. The manager keeps one target with a death handler on it, and when
 * that target dies it tries the killer, then the squad, then anyone alive. Each such choice ends
 * in Watch, which sets the bar, the labels and the camera. Debug keys call the same methods and
 * also switch to a free camera and back.
 */
#include "match/spectating/SpectatorManager.h"

#include "actors/ActorEntity.h"
#include "actors/aim/AimControllers.h"
#include "actors/input/InputController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "foundation/helpers/Collections.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "shell/GameHubs.h"
#include "statistics/CommonStatistics.h"
#include "statistics/PlayerStatistic.h"
#include "ui/hud/PlayerUI.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"

namespace Torvane {

REGISTER(SpectatorManager);
REGISTER(SpectatorSwitcher);

namespace {

// Counts null as not alive, so the result of a lookup can be passed in untested.
bool IsAlive(const Ref<BaseController>& player) { return player && player->IsAlive(); }

// The controller of the actor that owns an impact source, when it is a player still in the match.
Ref<BaseController> ControllerOf(const ImpactSourceRef& source) {
    if (!source || !source->impactOwner) return nullptr;
    const Ref<ActorEntity> actor = source->impactOwner->Actor();
    return actor ? actor->FindComponent<BaseController>() : nullptr;
}

void SnapTo(const Ref<BaseController>& player) {
    const Ref<CameraManager> cameras = GameCameras();
    // With no camera or no snap group the view stays put, while the caller still keeps the player
    // as its target.
    if (!cameras || !cameras->cameraController || !player || !player->cameraSnapGroup) return;
    cameras->SwitchCamera(player->cameraSnapGroup->GetSnapPoint(player->cameraSnapGroup->startingSnapPoint));
}

void HideLabels(const Ref<BaseController>& player) {
    if (player && player->worldCanvas) player->worldCanvas->SetActive(false);
}

} // namespace

void SpectatorModePreset::Describe(Fields& f) {
    f("isEnabled", isEnabled);
    f("mode", mode);
}

void SpectatorModePreset::Apply() const {
    // A disabled preset leaves the view as it is. By the switcher's defaults only the respawn
    // preset is enabled.
    if (!isEnabled) return;
    const Ref<SpectatorManager> manager = MatchSpectators();
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!manager) return;
    switch (mode) {
    case SpectatorMode::Self: return manager->SpectateLocalPlayer();
    // Without a local player null goes in, and SpectateAlly then falls back to a random player.
    case SpectatorMode::Ally: return manager->SpectateAlly(local ? local->squadMember : nullptr);
    case SpectatorMode::Killer: {
        const Ref<CommonPlayerStatistic> statistics = MatchPlayerStatistics();
        const Shared<PlayerStatistic> own = statistics ? statistics->LocalPlayerStatistic() : nullptr;
        // The source of the last impact in the player's own statistics is taken as the killer.
        // With no impact on record, or one whose owner has no controller, the view does not
        // change.
        const ImpactLog* last = own ? own->LastImpact() : nullptr;
        if (last) manager->Spectate(ControllerOf(last->impactSource));
        return;
    }
    default: return manager->SpectateRandomPlayer();
    }
}

void SpectatorManager::Describe(Fields& f) {
    f("switchSpectatorModeKey", switchSpectatorModeKey);
    f("startSpectate", startSpectate);
    f("returnToLocalPlayer", returnToLocalPlayer);
}

void SpectatorManager::WhenDestroyed() { Unfollow(); }

// Takes off the handler but keeps spectatorTarget, so it must run before the target is replaced;
// otherwise the death of the earlier target would still move the view.
void SpectatorManager::Unfollow() {
    if (spectatorTarget && spectatorTarget->health)
        spectatorTarget->health->Died.Remove(this, &SpectatorManager::OnSpectatorTargetDeath);
}

// The player must not be null; both callers test this first. The bar belongs to the local player's
// HUD, whoever is being watched.
void SpectatorManager::Watch(Ref<BaseController> player) {
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (const Ref<PlayerUI> hud = local ? local->Hud() : nullptr) hud->ConnectHpBar(player->health);
    HideLabels(player);
    SnapTo(player);
}

void SpectatorManager::Spectate(Ref<BaseController> player) {
    // Null is ignored and the current target stays, so callers can pass a failed lookup.
    if (!player) return;
    Unfollow();
    spectatorTarget = player;
    if (player->health) player->health->Died.Add(this, &SpectatorManager::OnSpectatorTargetDeath);
    Watch(player);
}

void SpectatorManager::SpectateLocalPlayer() {
    Unfollow();
    // No target is kept and no death handler added, so the local player's death is left to the
    // switcher's preset and does not start the search for a killer.
    spectatorTarget = nullptr;
    if (const Ref<PlayerController> local = MatchLocalPlayer()) Watch(local);
}

// Draws from everyone alive, the local player and the current target included. With nobody alive
// the view stays.
void SpectatorManager::SpectateRandomPlayer() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    std::vector<Ref<BaseController>> alive;
    for (const auto& [netId, player] : players->players)
        if (IsAlive(player)) alive.push_back(player);
    if (!alive.empty()) Spectate(GetRandom(alive));
}

void SpectatorManager::SpectateAlly(Ref<SquadMember> squadMember) {
    const Ref<Squad> squad = squadMember ? squadMember->GetSquad() : nullptr;
    if (squad && squad->IsAlive()) {
        std::vector<Ref<SquadMember>> alive;
        for (const Ref<SquadMember>& member : squad->membersList)
            if (member && IsAlive(member->FindComponent<BaseController>())) alive.push_back(member);
        const Ref<SquadMember> picked = GetRandom(alive);
        // The list can hold the asking member too if he is alive. Such a pick is not drawn again;
        // the choice widens to anyone alive, as it does when the squad is gone.
        if (picked && picked != squadMember) return Spectate(picked->FindComponent<BaseController>());
    }
    SpectateRandomPlayer();
}

void SpectatorManager::OnSpectatorTargetDeath(Ref<Health> target, ImpactSourceRef killer) {
    if (target) target->Died.Remove(this, &SpectatorManager::OnSpectatorTargetDeath);
    const Ref<BaseController> killerPlayer = ControllerOf(killer);
    // The killer comes first, but only while he lives: if two players kill each other, the view
    // goes on to the victim's squad.
    if (killerPlayer && killerPlayer->health && !killerPlayer->health->IsDead()) return Spectate(killerPlayer);
    const Ref<BaseController> dead = target ? target->FindComponent<BaseController>() : nullptr;
    // Asked on behalf of the dead target, not of the local player, so the view stays with the
    // squad that was being watched.
    if (dead && dead->squadMember && dead->squadMember->IsInSquad()) return SpectateAlly(dead->squadMember);
    SpectateRandomPlayer();
}

// Frees the camera first, which works even without a local player, then turns off his input, aim
// and HUD so that the character does not act meanwhile. The target and its death handler are left
// alone.
void SpectatorManager::SpectatorMode() {
    if (const Ref<CameraManager> cameras = GameCameras(); cameras && cameras->cameraController)
        cameras->ActivateFreeCamera();
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!local) return;
    if (local->inputController) local->inputController->SetEnabled(false);
    if (const Ref<PlayerAimController> aim = local->GetPlayerAimController()) aim->SetEnabled(false);
    if (const Ref<PlayerUI> hud = local ? local->Hud() : nullptr) hud->SwitchUi(false);
}

void SpectatorManager::PlayerMode() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    const Ref<GameModeManager> modes = MatchModes();
    // A dead player, or anyone after the match has ended, stays in the free camera. The test also
    // rules out null for the lines below.
    if (!IsAlive(local) || (modes && modes->IsGameEnded())) return;
    const Ref<CameraManager> cameras = GameCameras();
    // Returns to the snap point chosen last, so the player gets back the view he had, while SnapTo
    // uses the starting one.
    if (cameras && cameras->cameraController && local->cameraSnapGroup)
        cameras->cameraController->SnapToFPC(local->cameraSnapGroup->lastChosenSnapPoint);
    if (local->inputController) local->inputController->SetEnabled(true);
    if (const Ref<PlayerAimController> aim = local->GetPlayerAimController()) aim->SetEnabled(true);
    if (const Ref<PlayerUI> hud = local ? local->Hud() : nullptr) hud->SwitchUi(true);
}

// Read from the camera itself and not from a flag kept here, so the toggle stays right when other
// code changes the camera's mode. No camera counts as not spectating.
bool SpectatorManager::IsSpectatorMode() const {
    const Ref<CameraManager> cameras = GameCameras();
    return cameras && cameras->cameraController && cameras->cameraController->Mode() == CameraMode::FreeMode;
}

void SpectatorManager::Update() {
    if (switchSpectatorModeKey.IsPressed()) {
        if (IsSpectatorMode())
            PlayerMode();
        else
            SpectatorMode();
    }
    if (startSpectate.IsPressed()) SpectateRandomPlayer();
    // Goes through Spectate, so the local player becomes the target and his death then moves the
    // view on to his killer. It runs last, so with both keys pressed in one frame the view ends on
    // him.
    if (returnToLocalPlayer.IsPressed()) Spectate(MatchLocalPlayer());
}

void SpectatorSwitcher::Describe(Fields& f) {
    f("onRespawnSpectatorMode", onRespawnSpectatorMode);
    f("onDeathSpectatorMode", onDeathSpectatorMode);
    f("onLoseSpectatorMode", onLoseSpectatorMode);
}

void SpectatorSwitcher::WhenCreated() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &SpectatorSwitcher::Init);
}

void SpectatorSwitcher::Init(Ref<PlayerController> player) {
    const Ref<PlayerManager> players = MatchPlayers();
    // Tested before the wait is stopped, so a call without a player leaves the switcher waiting
    // for the next one.
    if (!players || !player) return;
    players->onLocalPlayerSpawned.StopWaitEvent(this, &SpectatorSwitcher::Init);
    // Kept so that destruction removes the handler from the same player it was added to, whoever
    // is local by then.
    localPlayer = player;
    players->LocalPlayerRespawned.Add(this, &SpectatorSwitcher::OnLocalPlayerRespawn);
    if (player->health) player->health->Died.Add(this, &SpectatorSwitcher::OnDeath);
    if (const Ref<GameModeManager> modes = MatchModes()) modes->onGameLose.WaitEvent(this, &SpectatorSwitcher::OnLose);
}

void SpectatorSwitcher::OnLocalPlayerRespawn(Ref<PlayerController>) { onRespawnSpectatorMode.Apply(); }
void SpectatorSwitcher::OnDeath(Ref<Health>, ImpactSourceRef) { onDeathSpectatorMode.Apply(); }

void SpectatorSwitcher::OnLose() {
    // Stopped first, so the preset for a loss is applied once.
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameLose.StopWaitEvent(this, &SpectatorSwitcher::OnLose);
    onLoseSpectatorMode.Apply();
}

// Init may not have run yet; localPlayer is then null and there is no death handler to remove.
void SpectatorSwitcher::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers()) {
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SpectatorSwitcher::Init);
        players->LocalPlayerRespawned.Remove(this, &SpectatorSwitcher::OnLocalPlayerRespawn);
    }
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameLose.StopWaitEvent(this, &SpectatorSwitcher::OnLose);
    if (localPlayer && localPlayer->health) localPlayer->health->Died.Remove(this, &SpectatorSwitcher::OnDeath);
}

} // namespace Torvane
