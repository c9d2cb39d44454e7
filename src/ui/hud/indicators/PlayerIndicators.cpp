/*
 * Decides which players get a mark, and how and when that mark shows. PlayerIndicator waits for
 * the local player and then announces the others through TargetTracked, which IndicatorDrawing
 * answers by making an indicator and calling SetTarget. PlayerIndicatorFollowing::SetTarget
 * gathers the target's parts and subscribes to its health, skin, actor and the squads. From then
 * on those events set colours and connection, while Update shows or hides the mark by
 * CheckInSight. PlayerUltimateIndicator is a pip inside that mark, started by ConnectToPlayer and
 * then Activate.
 */
#include "ui/hud/indicators/PlayerIndicators.h"

#include "actors/aim/AimControllers.h"
#include "actors/player/PlayerController.h"
#include "actors/player/PlayerSettings.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "spells/controller/PlayerSpellController.h"
#include "ui/hud/HudCamera.h"
#include "ui/hud/health/HealthViews.h"

namespace Torvane {

REGISTER(PlayerIndicator);
REGISTER(PlayerUltimateIndicator);
REGISTER(PlayerIndicatorFollowing);

void PlayerIndicator::Describe(Fields& f) { f("indicatorPref", indicatorPref); }

void PlayerIndicator::WhenCreated() {
    playerManager = MatchPlayers();
    if (playerManager) playerManager->onLocalPlayerSpawned.WaitEvent(this, &PlayerIndicator::ConnectToPlayer);
}

// Stops waiting first, so that it runs once. Players already present are announced by the loop and
// later ones through PlayerSpawned. With ids 3, 5 and 8 and the local player at 5, the loop
// connects 3 and 8; with a null local player it connects all three.
void PlayerIndicator::ConnectToPlayer(Ref<PlayerController> localPlayer) {
    playerManager->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerIndicator::ConnectToPlayer);
    for (const auto& [netId, player] : playerManager->players)
        if (player && (!localPlayer || netId != localPlayer->NetId())) Connect(player);
    playerManager->PlayerSpawned.Add(this, &PlayerIndicator::Connect);
}

// The announcement comes first, then the player's own name text is hidden so that the name isn't
// shown twice. A BaseController that is not a PlayerController has no such text to hide here.
void PlayerIndicator::Connect(Ref<BaseController> player) {
    TargetTracked(player, indicatorPref);
    const Ref<PlayerController> controller = player.As<PlayerController>();
    const Ref<PlayerSettings> settings = controller ? controller->playerSettings : nullptr;
    if (settings && settings->playerNameText) settings->playerNameText->Host()->SetActive(false);
}

// The wait is stopped here too, for the case that the local player never spawned and
// ConnectToPlayer never ran.
void PlayerIndicator::WhenDestroyed() {
    if (!playerManager) return;
    playerManager->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerIndicator::ConnectToPlayer);
    playerManager->PlayerSpawned.RemoveAll(this);
}

void PlayerUltimateIndicator::Describe(Fields& f) {
    f("ultimateIndicator", ultimateIndicator);
    f("inputType", inputType);
}

// Stores the controller and hides the pip, but subscribes to nothing: Activate does that and must
// come after. Call Deactivate before switching to another controller, since handlers are removed
// from the stored one.
void PlayerUltimateIndicator::ConnectToPlayer(Ref<PlayerSpellController> controller) {
    spellController = controller;
    Hide();
}

void PlayerUltimateIndicator::Show() {
    if (ultimateIndicator) ultimateIndicator->SetEnabled(true);
}

void PlayerUltimateIndicator::Hide() {
    if (ultimateIndicator) ultimateIndicator->SetEnabled(false);
}

void PlayerUltimateIndicator::Activate() {
    if (!spellController) return;
    spellController->OnUltimateChargeFilled.Add(this, &PlayerUltimateIndicator::Show);
    spellController->OnUltimateChargeUsed.Add(this, &PlayerUltimateIndicator::Hide);
    // An ultimate charged before the subscription raises no further event for it, so the present
    // state is asked for once.
    if (spellController->IsUltimateCharged()) Show();
}

// Borrows WhenDestroyed to drop the handlers. The controller stays stored, so Activate can be
// called again.
void PlayerUltimateIndicator::Deactivate() {
    Hide();
    WhenDestroyed();
}

void PlayerUltimateIndicator::WhenDestroyed() {
    if (!spellController) return;
    spellController->OnUltimateChargeFilled.RemoveAll(this);
    spellController->OnUltimateChargeUsed.RemoveAll(this);
}

void PlayerIndicatorFollowing::Describe(Fields& f) {
    IndicatorFollowing::Describe(f);
    f("allyColorName", allyColorName);
    f("enemyColorName", enemyColorName);
    f("hpBarMain", hpBarMain);
    f("allyColorBaseHp", allyColorBaseHp);
    f("allyColorDamageHp", allyColorDamageHp);
    f("enemyColorBaseHp", enemyColorBaseHp);
    f("enemyColorDamageHp", enemyColorDamageHp);
    f("indicatorParent", indicatorParent);
    f("layerMask", layerMask);
    f("targetSnapPoint", targetSnapPoint);
    f("ultimateIndicator", ultimateIndicator);
    f("ColorUltimateIndicator", ColorUltimateIndicator);
    f("imagesArray", imagesArray);
    f("textsArray", textsArray);
}

void PlayerIndicatorFollowing::WhenCreated() { IndicatorFollowing::WhenCreated(); }

void PlayerIndicatorFollowing::SetTarget(Ref<ActorComponent> newTarget) {
    // The base sets target, which DetermineColor, CheckInSight and the handlers below rely on, so
    // it has to run first.
    IndicatorFollowing::SetTarget(newTarget);
    if (!newTarget) return;
    targetController = newTarget->GetActorComponent<BaseController>();
    // A controller's health is preferred; a target without a controller is asked for its own
    // Health component.
    targetHealth = targetController ? targetController->health : newTarget->GetActorComponent<Health>();
    if (const Ref<PlayerManager> players = MatchPlayers()) localPlayer = players->LocalPlayer();
    if (localPlayer)
        if (const Ref<PlayerAimController> aim = localPlayer->GetPlayerAimController())
            consoleAimHelper = aim->consoleAimHelper;
    if (ultimateIndicator) {
        ultimateIndicator->ConnectToPlayer(newTarget->GetActorComponent<PlayerSpellController>());
        if (ultimateIndicator->ultimateIndicator) ultimateIndicator->ultimateIndicator->color = ColorUltimateIndicator;
        // The pip follows the target's ultimate from here on.
        ultimateIndicator->Activate();
    }
    // Needs both target and localPlayer, hence its place after them. OnSquadChanged repeats it
    // whenever someone joins or leaves a squad.
    DetermineColor();
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.Add(this, &PlayerIndicatorFollowing::OnSquadChanged);
        squads->SquadMemberLeaved.Add(this, &PlayerIndicatorFollowing::OnSquadChanged);
    }
    if (const Ref<ActorEntity> actor = newTarget->Actor())
        actor->Destroyed.Add(this, &PlayerIndicatorFollowing::DestroyIndicator);
    if (targetHealth) {
        // Called directly for the life now running; the Resurrected event calls it again for the
        // lives after.
        ConnectToHealth(targetHealth);
        targetHealth->Resurrected.Add(this, &PlayerIndicatorFollowing::ConnectToHealth);
        targetHealth->Died.Add(this, &PlayerIndicatorFollowing::DisconnectToHealth);
    }
    // The point used for the sight test comes from the skin, so CheckInSight answers false until
    // this handler has run.
    if (targetController)
        targetController->onSkinLoaded.WaitEvent(this, &PlayerIndicatorFollowing::SetTargetSnapPointTransform);
    // A target that is already dead won't raise Died for this mark, so the connection made above
    // is undone by hand. A target without Health is enabled here, but isConnected stays false and
    // the next Update hides it.
    if (targetHealth && targetHealth->IsDead()) {
        Disable();
        DisconnectToHealth();
    } else {
        Enable();
    }
}

// Enemy means that a local player is known, the target is no ally of his and is not himself. While
// no local player is known, ally colours are used.
void PlayerIndicatorFollowing::DetermineColor() {
    if (!target) return;
    const bool enemy =
        localPlayer && !SquadUtility::IsAlly(*target, localPlayer->NetId()) && target->NetId() != localPlayer->NetId();
    if (targetName) targetName->color = enemy ? enemyColorName : allyColorName;
    if (!hpBarMain) return;
    if (hpBarMain->hpBarImage) hpBarMain->hpBarImage->color = enemy ? enemyColorBaseHp : allyColorBaseHp;
    if (hpBarMain->hpBarWhite) hpBarMain->hpBarWhite->color = enemy ? enemyColorDamageHp : allyColorDamageHp;
}

// Serves both as an event handler and as a direct call, which is why the source has a default.
// isConnected is what lets CheckInSight succeed, so a dead target stays hidden until this runs
// again.
void PlayerIndicatorFollowing::ConnectToHealth(Ref<Health> health, Shared<ImpactSource>) {
    isConnected = true;
    Enable();
    if (hpBarMain) hpBarMain->ConnectToHealth(health);
}

void PlayerIndicatorFollowing::DisconnectToHealth(Ref<Health>, Shared<ImpactSource>) {
    isConnected = false;
    Disable();
    if (hpBarMain) hpBarMain->DisconnectToHealth();
}

// Waits for one skin and then stops. This transform serves the sight test alone; the mark's place
// on the screen follows targetSnapTransform of the base class, which may be another point.
void PlayerIndicatorFollowing::SetTargetSnapPointTransform(Ref<Skin>) {
    if (targetController)
        targetController->onSkinLoaded.StopWaitEvent(this, &PlayerIndicatorFollowing::SetTargetSnapPointTransform);
    Ref<EffectReceiver> receiver;
    if (target && target->TryGetActorComponent(receiver))
        targetSnapPointTransform = receiver->GetSpanPointTransform(targetSnapPoint);
}

// This overload hides the base's two, so SetTarget can name it without a cast, and the base
// version below must be called by its qualified name.
void PlayerIndicatorFollowing::DestroyIndicator(Ref<ActorEntity> actor) {
    if (!actor || !target || actor->NetId() != target->NetId()) return;
    actor->Destroyed.RemoveAll(this);
    IndicatorFollowing::DestroyIndicator();
}

// The base moves the mark and finds cam before the sight test uses it. The test runs each frame,
// and Enable and Disable return at once when nothing changes.
void PlayerIndicatorFollowing::Update() {
    IndicatorFollowing::Update();
    if (!target) return;
    if (CheckInSight())
        Enable();
    else
        Disable();
}

bool PlayerIndicatorFollowing::CheckInSight() const {
    // The cheap tests come first and the physics query last, so dead, unseen or off-screen targets
    // cost no line cast.
    if (!isConnected || !localPlayer || !targetSnapPointTransform) return false;
    const Ref<PlayerController> player = targetController.As<PlayerController>();
    if (player && !player->isVisible) return false;
    const Ref<Camera> camera = cam ? cam : BattleCamera();
    if (!camera) return false;
    // One behind the camera or beside its picture is out of its sight, however clear the way: the mark would only
    // lie pinned to an edge, under the player's own buttons.
    const Vector3 seen = camera->WorldToScreenPoint(targetSnapPointTransform->Position());
    // The base class would pin such a mark to the border. On a screen 1920 wide, a point at x 1925
    // is hidden here instead, although its position is still updated.
    if (seen.z <= 0 || seen.x < 0 || seen.y < 0 || seen.x > float(Screen::Width()) || seen.y > float(Screen::Height()))
        return false;
    // A hit means that something in layerMask stands between, so the result is negated. Trigger
    // volumes don't block the view. The line ends at the target's own snap point, so a mask that
    // includes the target's colliders could make it hide itself.
    return !Physics::CastLine(camera->GetTransform()->Position(), targetSnapPointTransform->Position(),
                              QueryFilter(layerMask, TriggerMode::Ignore));
}

// The isEnabled check keeps the fade from being restarted every frame. Images switch at once while
// texts fade, and just those listed in imagesArray and textsArray are touched.
void PlayerIndicatorFollowing::Enable() {
    if (isEnabled) return;
    isEnabled = true;
    for (const Ref<Image>& image : imagesArray)
        if (image) image->SetEnabled(true);
    for (const Ref<Label>& text : textsArray)
        if (text) text->CrossFadeAlpha(1);
}

void PlayerIndicatorFollowing::Disable() {
    if (!isEnabled) return;
    isEnabled = false;
    for (const Ref<Image>& image : imagesArray)
        if (image) image->SetEnabled(false);
    for (const Ref<Label>& text : textsArray)
        if (text) text->CrossFadeAlpha(0);
}

// The counterpart of SetTarget: a subscription added there needs its removal here, or the event
// keeps a handler for a destroyed object. The ultimate pip drops its own in its WhenDestroyed.
void PlayerIndicatorFollowing::WhenDestroyed() {
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.RemoveAll(this);
        squads->SquadMemberLeaved.RemoveAll(this);
    }
    if (!target) return;
    if (targetController)
        targetController->onSkinLoaded.StopWaitEvent(this, &PlayerIndicatorFollowing::SetTargetSnapPointTransform);
    if (const Ref<ActorEntity> actor = target->Actor()) actor->Destroyed.RemoveAll(this);
    if (targetHealth) {
        targetHealth->Resurrected.RemoveAll(this);
        targetHealth->Died.RemoveAll(this);
    }
}

} // namespace Torvane
