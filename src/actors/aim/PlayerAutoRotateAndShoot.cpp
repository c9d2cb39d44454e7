/*
 * Picks the nearest visible enemy in front of the actor at intervals, marks it, and casts a spell
 * slot at it on request. TryShoot starts a sequence that forces the body's yaw towards the target,
 * taps the slot once the body faces it, and tracks the target until a spell event ends the cast.
 * The isShoot flag ties these together: while it is set the search leaves the target alone and
 * further requests are refused. StopShoot is the common way out, giving the yaw back and clearing
 * the target.
 */
#include "actors/aim/PlayerAutoRotateAndShoot.h"

#include "actors/aim/AimControllers.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/render/components/Renderer.h"
#include "match/MatchHubs.h"
#include "shell/data/LayersManager.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/controller/SpellController.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(PlayerAutoRotateAndShoot);

void PlayerAutoRotateAndShoot::Describe(Fields& f) {
    f("playerAimController", playerAimController);
    f("offsetAngle", offsetAngle);
    f("radius", radius);
    f("halfSphereAngle", halfSphereAngle);
    f("findTargetDelay", findTargetDelay);
    f("currentTargetTelegraph", currentTargetTelegraph);
    f("sphereOffset", sphereOffset);
    f("projectorTransform", projectorTransform);
    f("spellController", spellController);
}

void PlayerAutoRotateAndShoot::OnValidate() {
    ActorComponent::OnValidate();
    if (!playerAimController) playerAimController = FindComponent<PlayerAimController>();
    if (!spellController) spellController = FindComponent<SpellController>();
    // The marker's own transform takes precedence over an assigned one whenever a marker is set.
    if (currentTargetTelegraph) projectorTransform = currentTargetTelegraph->GetTransform();
}

void PlayerAutoRotateAndShoot::WhenStarted() {
    if (TryGetActorComponent(health)) health->Died.Add(this, [this] { StopShoot(); });
    ShowTelegraph(false);
    if (spellController) spellController->OnSpellEvent.Add(this, &PlayerAutoRotateAndShoot::OnSpellEvent);
}

// Disabling stops the search, so each enabling starts a new loop.
void PlayerAutoRotateAndShoot::WhenEnabled() { findTargetRoutine = StartRoutine(FindTargetLoop()); }

void PlayerAutoRotateAndShoot::WhenDisabled() {
    isShoot = false;
    StopRoutine(findTargetRoutine);
}

void PlayerAutoRotateAndShoot::WhenDestroyed() {
    if (health) health->Died.RemoveAll(this);
    if (spellController) spellController->OnSpellEvent.RemoveAll(this);
}

// Goes further than disabling: it also drops the spell event handler, which is added only in
// WhenStarted, hides the marker and returns the yaw to the player's aim.
void PlayerAutoRotateAndShoot::Disable() {
    if (spellController) spellController->OnSpellEvent.RemoveAll(this);
    SetEnabled(false);
    ShowTelegraph(false);
    if (playerAimController) playerAimController->StopForceRotate();
    StopAllRoutines();
}

void PlayerAutoRotateAndShoot::ShowTelegraph(bool show) {
    if (!currentTargetTelegraph) return;
    const Ref<SceneObject> marker = currentTargetTelegraph->Host();
    if (marker->IsActiveSelf() != show) marker->SetActive(show);
}

// Only the peer that runs this actor's logic shows and moves the marker.
void PlayerAutoRotateAndShoot::UpdateComponent() {
    if (!IsExecutedHere()) return;
    if (!currentTarget) {
        ShowTelegraph(false);
        return;
    }
    ShowTelegraph(true);
    if (projectorTransform) projectorTransform->SetPosition(currentTarget->GetTransform()->Position());
}

Routine PlayerAutoRotateAndShoot::FindTargetLoop() {
    while (true) {
        // The target is frozen during a shot, so the body does not swing to another enemy in the
        // middle of a cast. The loop keeps waiting meanwhile and resumes the search afterwards.
        if (!isShoot) currentTarget = FindTarget();
        co_await Seconds(findTargetDelay);
    }
}

Ref<EffectReceiver> PlayerAutoRotateAndShoot::FindTarget() const {
    // The search speaks for this actor, which has no net id before the network has set it up.
    if (NetId() < 0) return nullptr;
    TargetFinderQuery query(MakeShared<ImpactOwner>(*this));
    query.includeOwner = false;
    query.includeAllies = false;
    query.checkTargetDirectVision = true;
    const Ref<LayersManager> layers = MatchLayers();
    if (layers) query.directVisionLayerMask = layers->environmentAndTerrain;
    const Ref<Transform> self = GetTransform();
    const Vector3 position = self->Position();
    Ref<EffectReceiver> best;
    float bestDistance = 0;
    for (const Ref<EffectReceiver>& receiver : TargetFinder::OverlapSphere(query, position + sphereOffset, radius)) {
        Ref<PlayerController> player;
        // Hidden players are passed over; receivers that belong to no player are not subject to
        // this test.
        if (receiver->TryGetActorComponent(player) && !player->isVisible) continue;
        const Vector3 toReceiver = receiver->GetTransform()->Position() - position;
        // The limit applies to either side of the body's forward, not the camera's: a value of 45
        // admits a sector of 90 degrees.
        if (std::abs(SignedAngle(toReceiver, self->Forward(), Directions::Up)) > halfSphereAngle) continue;
        const float distance = Magnitude(toReceiver);
        // The first candidate is accepted whatever its distance, and on a tie the earlier one
        // stays.
        if (best && distance >= bestDistance) continue;
        best = receiver;
        bestDistance = distance;
    }
    return best;
}

bool PlayerAutoRotateAndShoot::CanCast(const SpellSlot& slot) {
    const Ref<Readiness> readiness = slot.spell ? slot.spell->GetReadiness() : nullptr;
    return readiness && readiness->CanCast();
}

// Returns true only when a shot has begun. A shot in progress, no target, a dead or dying actor, a
// slot that the controller does not hold, or a spell that is not ready all give false and change
// nothing.
bool PlayerAutoRotateAndShoot::TryShoot(SpellSlot& slotToShoot) {
    if (isShoot || !currentTarget || !spellController) return false;
    if (health && (health->IsDead() || health->IsPreDeath())) return false;
    // Finds the controller's shared pointer to the slot, so that the routine can hold the slot
    // across frames.
    const auto held = std::ranges::find_if(spellController->spellSlots,
                                           [&](const Shared<SpellSlot>& slot) { return slot.get() == &slotToShoot; });
    if (held == spellController->spellSlots.end() || !CanCast(slotToShoot)) return false;
    isShoot = true;
    shootRoutine = StartRoutine(ShootSequence(*held));
    return true;
}

// ShootSequence reaches this from inside itself, directly or through FollowTarget, and returns
// straight afterwards.
void PlayerAutoRotateAndShoot::StopShoot() {
    if (playerAimController) playerAimController->StopForceRotate();
    StopRoutine(shootRoutine);
    isShoot = false;
    currentTarget = nullptr;
}

// Needs a current target. Height is dropped after normalising, so the heading may be shorter than
// 1; only its direction is used, for the yaw and for FacesTarget.
float PlayerAutoRotateAndShoot::HeadingToTarget(Vector3& heading) const {
    heading = Normalized(currentTarget->GetTransform()->Position() - GetTransform()->Position());
    heading.y = 0;
    return EulerAngles(LookRotation(Vector3(heading.x, 0, heading.z))).y;
}

bool PlayerAutoRotateAndShoot::FacesTarget(Vector3 heading) const {
    return std::abs(SignedAngle(heading, GetTransform()->Forward(), Directions::Up)) <= offsetAngle;
}

Routine PlayerAutoRotateAndShoot::ShootSequence(Shared<SpellSlot> slot) {
    Vector3 heading;
    if (playerAimController) playerAimController->StartForceRotate(HeadingToTarget(heading));
    // The turn itself happens in the aim controller's updates; this loop only refreshes the yaw
    // each frame as the target moves.
    while (!FacesTarget(heading)) {
        if (!FollowTarget(heading)) co_return;
        co_await NextFrame();
    }
    // Turning may have taken many frames, so the spell's readiness is checked again before the
    // press.
    if (!CanCast(*slot)) {
        StopShoot();
        co_return;
    }
    // Press, hold and release follow each other without a wait, so the slot sees one complete tap.
    spellController->SlotPress(*slot);
    spellController->SlotHold(*slot);
    spellController->SlotUnPress(*slot);
    // Keeps the body on the target while the spell runs, until StopShoot clears the flag.
    while (isShoot) {
        if (!FollowTarget(heading)) co_return;
        co_await NextFrame();
    }
}

// False means that the shot has already been stopped, so the caller must return at once.
bool PlayerAutoRotateAndShoot::FollowTarget(Vector3& heading) {
    if (!currentTarget) {
        StopShoot();
        return false;
    }
    const float yaw = HeadingToTarget(heading);
    if (playerAimController) playerAimController->UpdateForceAngle(yaw);
    return true;
}

// Ending, cancelling and interrupting all finish the shot; other spell events leave it running.
void PlayerAutoRotateAndShoot::OnSpellEvent(Ref<Spell>, SpellEvent spellEvent) {
    if (!isShoot) return;
    if (spellEvent == SpellEvent::OnEndExecuting || spellEvent == SpellEvent::OnCancelation ||
        spellEvent == SpellEvent::OnInterruption)
        StopShoot();
}

} // namespace Torvane
