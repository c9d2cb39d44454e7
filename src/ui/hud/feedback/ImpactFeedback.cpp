/*
 * Turns impacts on health into HUD feedback. Each ImpactDrawing passes its actor's impacts to a
 * shared static event, where UiImpactDrawing picks those that concern the local player and spawns
 * a floating number. ImpactUIController takes another path: it listens directly to its own
 * player's health and runs one routine per attacker for the arrows and a single one for the red
 * mask. Damage arrives as a negative value and healing as a positive one.
 */
#include "ui/hud/feedback/ImpactFeedback.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "server/ServerMode.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/health/HitNumber.h"

#include <fmt/core.h>

namespace Torvane {

REGISTER(ImpactDrawing);
REGISTER(UiImpactDrawing);
REGISTER(ImpactUIController);

void ImpactDrawing::WhenCreated() {
    ActorComponent::WhenCreated();
    health = FindComponent<Health>();
}

void ImpactDrawing::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    if (health) {
        // Clearing first keeps a single subscription if the object is initialized again; with two,
        // each impact would be passed on twice.
        health->ImpactReceived.RemoveAll(this);
        health->ImpactReceived.Add(this, &ImpactDrawing::Activate);
    }
}

void ImpactDrawing::Activate(Ref<Health> target, const Impact& impact, float receivedImpactValue) {
    ActorReceivedDamage(target, impact, receivedImpactValue);
}

void ImpactDrawing::WhenDestroyed() {
    if (health) health->ImpactReceived.RemoveAll(this);
    ActorComponent::WhenDestroyed();
}

void UiImpactDrawing::Describe(Fields& f) {
    f("hitNumber", hitNumber);
    f("fullHpHit", fullHpHit);
    f("almostKilledHit", almostKilledHit);
    f("healColor", healColor);
    f("colorCurve", colorCurve);
}

void UiImpactDrawing::WhenCreated() {
    // A dedicated server does not subscribe, so it spawns no numbers.
    if (ServerMode::IsDedicatedServer()) return;
    ImpactDrawing::ActorReceivedDamage.Add(this, &UiImpactDrawing::SpawnImpactNumber);
}

void UiImpactDrawing::WhenStarted() {
    // The step between the two damage colours, worked out once. With the default white and red it
    // is 0 for red and -1 for green and blue.
    deltaColor = almostKilledHit - fullHpHit;
    playerManager = MatchPlayers();
    if (!playerManager) return;
    mainPlayer = playerManager->LocalPlayer();
    // The HUD may start before its player has registered.
    if (!mainPlayer) playerManager->onLocalPlayerSpawned.WaitEvent(this, &UiImpactDrawing::OnLocalPlayerSpawned);
}

void UiImpactDrawing::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    // Ends the wait, so that a later spawn does not replace the player found here.
    if (playerManager) playerManager->onLocalPlayerSpawned.StopWaitEvent(this, &UiImpactDrawing::OnLocalPlayerSpawned);
    mainPlayer = player;
}

void UiImpactDrawing::WhenDestroyed() {
    // The event is static and outlives this component, so the subscription must be taken off here.
    ImpactDrawing::ActorReceivedDamage.RemoveAll(this);
    if (playerManager) playerManager->onLocalPlayerSpawned.StopWaitEvent(this, &UiImpactDrawing::OnLocalPlayerSpawned);
}

void UiImpactDrawing::SpawnImpactNumber(Ref<Health> target, const Impact& impact, float receivedImpactValue) {
    if (!mainPlayer || !Hud() || !target || !impact.impactSource) return;
    // The sign of the impact's own value decides between heal and damage, while the number shown
    // is the value received. Zero counts as damage.
    const bool isHeal = impact.CurrentValue() > 0;
    const Shared<ImpactOwner>& owner = impact.impactSource->impactOwner;
    const int localId = mainPlayer->NetId();
    if (isHeal) {
        // What matters is who healed: the local player or an ally. The target may be anyone.
        if (owner && (owner->NetId() == localId || SquadUtility::IsAlly(*owner, localId)))
            Spawn(target, receivedImpactValue, healColor, true);
        return;
    }
    // Damage is shown only when the local player dealt it, and not when it hit itself.
    if (!owner || owner->NetId() != localId || target->NetId() == localId) return;
    // A curve value of 1 gives the full-health colour and 0 the almost-killed one. For a target at
    // 25% health the curve is read at 0.75; if it returns 0.25, white and red blend to red 1,
    // green 0.25, blue 0.25.
    const float c = colorCurve.Evaluate(1 - target->HealthPoints01());
    Spawn(target, receivedImpactValue, almostKilledHit - deltaColor * c, false);
}

// The HUD that this drawer belongs to, else the local player's.
Ref<PlayerUI> UiImpactDrawing::Hud() const {
    if (const Ref<PlayerUI> own = FindInParents<PlayerUI>()) return own;
    return mainPlayer ? mainPlayer->Hud() : nullptr;
}

void UiImpactDrawing::Spawn(Ref<Health> target, float receivedImpactValue, Color color, bool isHeal) {
    // Used without a null check, since SpawnImpactNumber has already made sure that there is a
    // HUD. Other callers must do the same.
    const Ref<PlayerUI> hud = Hud();
    if (!hitNumber || !hud->dynamicCanvas) return;
    const Ref<HitNumber> number = Instantiate(hitNumber, hud->dynamicCanvas->Host());
    // The sign is dropped and the value rounded to a whole number, so -12.6 is shown as 13.
    const std::string text = fmt::format("{0:.0f}", std::abs(receivedImpactValue));
    number->Init(target, receivedImpactValue, DebugUtils::AddColorTag(text, color), isHeal);
}

void ImpactUIController::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("damageDirectionPrefab", damageDirectionPrefab);
    f("hitMaskEffect", hitMaskEffect);
    f("percentToShowHitMask", percentToShowHitMask);
    f("transparencyForEachHpPercent", transparencyForEachHpPercent);
    f("hitMaskDuration", hitMaskDuration);
    f("fadingPerSecond", fadingPerSecond);
    f("blinkSpeed", blinkSpeed);
    f("blinkDelta", blinkDelta);
    f("directionShowerDuration", directionShowerDuration);
    f("directionShowerFadeTime", directionShowerFadeTime);
    f("directionShowerMinDamage", directionShowerMinDamage);
    f("directionShowerMaxDamage", directionShowerMaxDamage);
}

void ImpactUIController::WhenStarted() {
    // The player is looked up only here; if it is not set by now, this controller stays idle.
    if (!playerUi || !playerUi->playerController) return;
    health = playerUi->playerController->health;
    if (health) health->ImpactReceived.Add(this, &ImpactUIController::StartShowingHitMask);
}

void ImpactUIController::WhenDestroyed() {
    if (health) health->ImpactReceived.RemoveAll(this);
}

void ImpactUIController::StartShowingHitMask(Ref<Health> target, const Impact& impact, float receivedImpactValue) {
    // Heals and impacts without effect change neither the arrows nor the mask.
    if (receivedImpactValue >= 0 || !target) return;
    const Shared<ImpactOwner> owner = impact.impactSource ? impact.impactSource->impactOwner : nullptr;
    if (const Ref<ActorEntity> attacker = owner ? owner->Actor() : nullptr) {
        percentLeft = (target->CurrentHealthPoints() + receivedImpactValue) / 100;
        // An attacker that already has an arrow gets no second one. Its record is given the new
        // position and a full lifetime, which the running ShowDirection reads on its next frame.
        if (const auto shown = damageDirections.find(owner->NetId()); shown != damageDirections.end()) {
            shown->second.senderPosition = attacker->GetTransform()->Position();
            shown->second.lifeTime = directionShowerDuration;
        } else if (damageDirectionPrefab) {
            const Ref<UiRect> arrow = Instantiate(damageDirectionPrefab, Host());
            StartRoutine(ShowDirection(arrow, impact, target));
        }
    }
    if (percentLeft > percentToShowHitMask) return;
    // A new hit starts the mask afresh; two routines at once would both write its colour.
    StopRoutine(hitMask);
    // The further health is below the threshold, the stronger the mask. With the defaults, 0.6
    // left gives (0.75 - 0.6) * 100 * 0.02 = 0.3.
    if (hitMaskEffect)
        hitMask =
            StartRoutine(HitMaskDisplaying((percentToShowHitMask - percentLeft) * 100 * transparencyForEachHpPercent));
}

// The impact is taken by value because the routine runs on over many frames, long after the
// caller's reference has ended. The caller must have checked that the source, its owner and the
// owner's actor exist.
Routine ImpactUIController::ShowDirection(Ref<UiRect> arrow, Impact impact, Ref<Health> target) {
    const int attackerId = impact.impactSource->impactOwner->NetId();
    const Ref<ActorEntity> attacker = impact.impactSource->impactOwner->Actor();
    const Ref<SceneObject> first = arrow->Host()->ChildCount() > 0 ? arrow->Host()->ChildAt(0) : nullptr;
    const Ref<Image> image = first ? first->FindComponent<Image>() : nullptr;
    // What is taken off the arrow's alpha, larger for weaker hits: with the defaults, 55 damage
    // gives 0.5 and 100 or more gives 0.
    const float damageMultiplier =
        1 - Clamp01(InverseLerp(directionShowerMinDamage, directionShowerMaxDamage, std::abs(impact.CurrentValue())));
    arrow->Host()->SetActive(true);
    damageDirections[attackerId] = {arrow, impact, attacker->GetTransform()->Position(), directionShowerDuration};
    // The lookup comes before the indexing, because indexing a map with a missing key would add an
    // empty record.
    while (damageDirections.contains(attackerId) && damageDirections[attackerId].lifeTime > 0) {
        DamageDirection& record = damageDirections[attackerId];
        // Either may have been destroyed during the wait; leaving the loop still runs the clean-up
        // below.
        if (!target || !arrow) break;
        const Ref<Transform> body = target->GetTransform();
        // Points from the attacker's last recorded position to the player, so the arrow turns as
        // the player moves or looks around.
        const Vector3 d = body->Position() - record.senderPosition;
        const float a = Angle(d, body->Forward()), b = Angle(body->Right(), d);
        if (image)
            image->SetAlpha(Clamp01((record.lifeTime + directionShowerFadeTime) / directionShowerDuration) -
                            damageMultiplier);
        // The first angle has no side, so the second one supplies the sign. An attacker straight
        // ahead gives 180 and 90, hence -180 + 180 = 0, an unturned arrow. One directly to the
        // right gives 90 and 180, hence 270, and one behind gives 0 + 180.
        arrow->GetTransform()->SetLocalRotation(Euler(0, 0, a * (b > 90 ? 1.f : -1.f) + 180));
        co_await NextFrame();
        if (damageDirections.contains(attackerId)) damageDirections[attackerId].lifeTime -= Time::Delta();
    }
    // Forgetting the attacker lets its next hit create a new arrow.
    damageDirections.erase(attackerId);
    if (arrow) arrow->Host()->Destroy();
}

// Runs in three stages: the mask is held steady, then pulses while health is under the threshold,
// then fades out and is switched off.
Routine ImpactUIController::HitMaskDisplaying(float transparency) {
    const Ref<Image> mask = hitMaskEffect;
    mask->SetEnabled(true);
    transparency = Clamp01(transparency);
    mask->color = Colors::Red.WithAlpha(transparency);
    for (float held = 0; held < hitMaskDuration; held += Time::Delta()) co_await NextFrame();
    // The pulse swings around the held strength: 0.3 with a delta of 0.3 goes between 0 and 0.6.
    const Color lower = Colors::Red.WithAlpha(transparency - blinkDelta);
    const Color higher = Colors::Red.WithAlpha(transparency + blinkDelta);
    Color target = lower;
    while (health && health->healthBar.CurrentHealthPoints01() < percentToShowHitMask) {
        mask->color = Lerp(mask->color, target, blinkSpeed * Time::Delta());
        // Each blend covers only part of the remaining way, so the ends are approached and not
        // met. The pulse turns within 0.05 of them, in that example below 0.05 or above 0.55.
        if (std::abs(transparency - mask->color.a) > blinkDelta - 0.05f) target = target == lower ? higher : lower;
        // Death ends the pulse, as health would otherwise stay under the threshold and keep it
        // going.
        if (health->IsDead()) break;
        co_await NextFrame();
    }
    // The alpha falls at a fixed rate: from 0.5, at 2 per second, it takes about a quarter of a
    // second.
    while (mask->color.a > 0.01f) {
        mask->color = mask->color.WithAlpha(mask->color.a - fadingPerSecond * Time::Delta());
        co_await NextFrame();
    }
    mask->SetEnabled(false);
}

} // namespace Torvane
