/*
 * Holds the short-lived marks of the maps: circles that ease toward a size and later remove
 * themselves, rings that last until an airdrop's chest opens, and labels where players died. Init
 * starts a circle's growth routine; when its time is up, or on request, it raises Destroyed once
 * and a second routine destroys the object. Holders rely on that event to drop their references.
 * The death label stays in place throughout and merely fades in and out with its player's health
 * events.
 */
#include "ui/hud/maps/PopUpElement.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "items/chests/Airdrop.h"
#include "items/chests/Chest.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "ui/hud/maps/MapsController.h"

#include <cmath>

namespace Torvane {

REGISTER(PopUpElement);
REGISTER(AirdropZone);
REGISTER(MiniMapDeathLabel);

void PopUpElement::Describe(Fields& f) {
    f("rectTransform", rectTransform);
    f("image", image);
    f("lerpSpeed", lerpSpeed);
}

void PopUpElement::OnValidate() {
    if (!rectTransform) rectTransform = FindComponent<UiRect>();
    if (!image) image = FindComponent<Image>();
}

// The starting value is used as a width, while the final one is a radius cut to a whole number and
// doubled: 25.9 becomes 50. Stopping the former routine keeps a repeated Init from running two
// growth loops at once.
void PopUpElement::Init(float startingRadius, float finalRadius, float decreaseAfter) {
    finalDiametr = 2 * int(finalRadius);
    timeBeforeDecrease = decreaseAfter;
    timePassed = 0;
    if (rectTransform) rectTransform->SetSize(Vector2(startingRadius));
    started = true;
    growing.Stop();
    growing = StartRoutine(Grow());
}

// Each frame after the one of `Init`, which leaves the circle at its starting size.
Routine PopUpElement::Grow() {
    while (true) {
        co_await NextFrame();
        timePassed += Time::Delta();
        if (rectTransform) {
            const float size = rectTransform->Width();
            // Moves a fraction of the remaining distance each frame, capped at 1 so a long frame
            // cannot overshoot. With a lerpSpeed of 5 and a frame of 0.02 seconds the fraction is
            // 0.1, so a size of 0 heading for 80 goes to 8 and then 15.2.
            rectTransform->SetSize(
                Vector2(std::lerp(size, float(finalDiametr), std::min(1.f, lerpSpeed * Time::Delta()))));
        }
        if (timePassed > timeBeforeDecrease) {
            // Shrinks three times as fast for the second that is left to it.
            lerpSpeed *= 3;
            finalDiametr = 0;
            // Far below zero, so this branch is not entered again during the last second.
            timePassed = -100;
            if (!destroying) {
                destroying = true;
                // Told at the start of the shrinking, so holders let go a second before the object
                // is gone.
                TellDestroyed();
                StartRoutine(Shrink(1));
            }
        }
    }
}

// Unlike the timed ending, this stops the growth routine, so the mark keeps its size until the
// delay is over. A mark that is already ending ignores the call.
void PopUpElement::DestoyPopUpElement(float delay) {
    if (destroying) return;
    destroying = true;
    growing.Stop();
    TellDestroyed();
    StartRoutine(Shrink(delay));
}

Routine PopUpElement::Shrink(float delay) {
    if (delay > 0) co_await Seconds(delay);
    Host()->Destroy();
}

void PopUpElement::TellDestroyed() {
    if (toldDestroyed) return;
    toldDestroyed = true;
    Destroyed(this);
}

// Covers an object destroyed from elsewhere; the flag in TellDestroyed prevents a second notice
// after the other paths.
void PopUpElement::WhenDestroyed() { TellDestroyed(); }

void AirdropZone::Describe(Fields& f) { PopUpElement::Describe(f); }

void AirdropZone::Init(float startingRadius, float finalRadius, Ref<Airdrop> crate) {
    airdrop = crate;
    if (airdrop && airdrop->chest) airdrop->chest->OnOpen.Add(this, &AirdropZone::DestroySelf);
    PopUpElement::Init(startingRadius, finalRadius, 9999);
}

// Runs when the chest opens. OnDestroy is raised before the object goes, which takes the minimap's
// pointer away with the ring.
void AirdropZone::DestroySelf(Ref<Chest> chest) {
    if (chest) chest->OnOpen.Remove(this, &AirdropZone::DestroySelf);
    OnDestroy();
    Host()->Destroy();
}

// Leaves the chest's event when the ring goes for another reason, then lets the base raise
// Destroyed.
void AirdropZone::WhenDestroyed() {
    if (airdrop && airdrop->chest) airdrop->chest->OnOpen.Remove(this, &AirdropZone::DestroySelf);
    PopUpElement::WhenDestroyed();
}

void MiniMapDeathLabel::Describe(Fields& f) {
    f("targetImage", targetImage);
    f("targetRectTransform", targetRectTransform);
    f("allyTint", allyTint);
    f("enemyTint", enemyTint);
    f("zLevel", zLevel);
}

void MiniMapDeathLabel::WhenStarted() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &MiniMapDeathLabel::OnLocalPlayerSpawned);
    // Hidden by alpha rather than disabled, so OnDeath can fade it in.
    if (targetImage) targetImage->CrossFadeAlpha(0);
}

void MiniMapDeathLabel::Init(Ref<BaseController> owner, Ref<MapsController> maps) {
    player = owner;
    mapsController = maps;
    if (!player || !player->health) return;
    player->health->Died.Add(this, [this](Ref<Health>, ImpactSourceRef) { OnDeath(); });
    player->health->Resurrected.Add(this, [this](Ref<Health>, ImpactSourceRef) { OnResurrection(); });
}

// Tinting needs the local player's squad, so it waits for that player and is redone when the squad
// is joined or left.
void MiniMapDeathLabel::OnLocalPlayerSpawned(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &MiniMapDeathLabel::OnLocalPlayerSpawned);
    localPlayer = local;
    if (local && local->squadMember) {
        local->squadMember->SquadJoined.Add(this, [this](Ref<Squad>, Ref<SquadMember>) { Tint(); });
        local->squadMember->SquadLeaved.Add(this, [this](Ref<Squad>, Ref<SquadMember>) { Tint(); });
    }
    Tint();
}

void MiniMapDeathLabel::Tint() {
    if (!targetImage || !player || !localPlayer || !localPlayer->squadMember) return;
    // The alpha is carried over, so a change of tint does not alter it.
    const float alpha = targetImage->color.a;
    targetImage->color = (localPlayer->squadMember->IsAlly(*player) ? allyTint : enemyTint).WithAlpha(alpha);
}

// Takes the position once, at the moment of death, so the mark stays there if the body moves.
void MiniMapDeathLabel::OnDeath() {
    const Vector3 at = player->GetTransform()->Position();
    position = {at.x, at.z, zLevel};
    if (targetRectTransform && mapsController)
        targetRectTransform->SetAnchoredPosition(mapsController->WorldToMiniMapPosition({at.x, at.z}));
    if (targetImage) targetImage->CrossFadeAlpha(1);
}

void MiniMapDeathLabel::OnResurrection() {
    if (targetImage) targetImage->CrossFadeAlpha(0);
}

void MiniMapDeathLabel::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &MiniMapDeathLabel::OnLocalPlayerSpawned);
    if (localPlayer && localPlayer->squadMember) {
        // The handlers are lambdas with no method to name for removal, so they are removed by
        // their owner.
        localPlayer->squadMember->SquadJoined.RemoveAll(this);
        localPlayer->squadMember->SquadLeaved.RemoveAll(this);
    }
    if (player && player->health) {
        player->health->Died.RemoveAll(this);
        player->health->Resurrected.RemoveAll(this);
    }
}

} // namespace Torvane
