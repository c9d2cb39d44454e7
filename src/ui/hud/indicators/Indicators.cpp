/*
 * Puts marks on the HUD over other actors and keeps them in place as the actors move.
 * IndicatorDrawing listens to the static events of PlayerIndicator and SquadMemberIndicator,
 * instantiates the announced template under itself and hands it its target and name. The new
 * IndicatorFollowing then projects its target to the screen in Update and leaves the depth behind,
 * which IndicatorDrawing reads in LateUpdate to put nearer marks later among the siblings.
 * TargetMark works apart from both, with a target and camera of its own.
 */
#include "ui/hud/indicators/Indicators.h"

#include "actors/BaseController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/squads/SquadMember.h"
#include "ui/hud/HudCamera.h"
#include "ui/hud/indicators/PlayerIndicators.h"
#include "ui/hud/squads/SquadPanels.h"
#include "visuals/skins/SnapPointType.h"

#include <algorithm>

namespace Torvane {

REGISTER(IndicatorFollowing);
REGISTER(IndicatorDrawing);
REGISTER(TargetMark);

void IndicatorFollowing::Describe(Fields& f) {
    f("offset", offset);
    f("doNotGoBeyondTheScreen", doNotGoBeyondTheScreen);
    f("disableNameOutside", disableNameOutside);
    f("textHeightInPixels", textHeightInPixels);
    f("offsetFromBorders", offsetFromBorders);
    f("targetName", targetName);
}

void IndicatorFollowing::WhenCreated() {
    if (targetName) targetNameTransform = targetName->GetTransform();
}

void IndicatorFollowing::WhenStarted() {
    rectTransform = FindComponent<UiRect>();
    transformComponent = GetTransform();
}

// Divides by the largest component, which then becomes 1 when it is positive: (2, 4, 1) gives
// (0.5, 1, 0.25).
Vector3 IndicatorFollowing::Vector3Maxamize(Vector3 v) { return v / std::max({v.x, v.y, v.z, 0.f}); }

// The mark follows the actor's own transform unless its EffectReceiver offers an Origin snap
// point. A null target clears the transform as well, and Update then leaves the mark where it is.
void IndicatorFollowing::SetTarget(Ref<ActorComponent> newTarget) {
    target = newTarget;
    targetSnapTransform = target ? target->GetTransform() : nullptr;
    Ref<EffectReceiver> receiver;
    if (target && target->TryGetActorComponent(receiver))
        if (const Ref<Transform> origin = receiver->GetSpanPointTransform(SnapPointType::Origin))
            targetSnapTransform = origin;
}

void IndicatorFollowing::SetName(const std::string& str, Ref<Transform> textContainer) {
    if (!targetName) return;
    // A player's nickname is shown as it is, never read as markup.
    targetName->SetPlainText(str);
    // Once under the container the name no longer moves with the indicator, so UpdateNamePosition
    // copies the position over, and DestroyIndicator has to remove the name by itself.
    if (textContainer && targetNameTransform) targetNameTransform->Host()->SetParent(textContainer->Host());
}

void IndicatorFollowing::UpdateNamePosition() {
    if (targetNameTransform) targetNameTransform->SetPosition(GetTransform()->Position());
}

void IndicatorFollowing::Update() {
    if (!target || !targetSnapTransform) return;
    if (!cam) cam = BattleCamera();
    if (!cam) return;
    // The offset is added in the world, before the projection, so it counts in world units and not
    // in pixels.
    Vector3 p = cam->WorldToScreenPoint(targetSnapTransform->Position() + Directions::Up * offset.value);
    depth = p.z;
    // Behind the camera the projection comes out mirrored: turned back and sent below the screen, the indicator
    // keeps to the bottom edge on the target's side.
    if (p.z < 0) {
        // On a screen 1920 wide, x 300 becomes 1620. The y of -1 is then raised to
        // offsetFromBorders.y by the clamp below, or stays just under the screen when clamping is
        // off.
        p.x = float(Screen::Width()) - p.x;
        p.y = -1;
    }
    if (doNotGoBeyondTheScreen) {
        // With a width of 1920 and a border of 100, x stays between 100 and 1820.
        p.x = Clamp(p.x, offsetFromBorders.x, float(Screen::Width()) - offsetFromBorders.x);
        p.y = Clamp(p.y, offsetFromBorders.y, float(Screen::Height()) - offsetFromBorders.y);
    }
    // The projected z is a distance from the camera, so it is kept in depth and left out of the
    // HUD position.
    newPos = {p.x, p.y, 0};
    GetTransform()->SetPosition(newPos);
    UpdateNamePosition();
}

void IndicatorFollowing::DestroyIndicator() {
    // A name moved to the text container would outlive this host, so it is destroyed first. One
    // still directly under the host goes with it.
    if (targetNameTransform && targetNameTransform->Host()->Parent() != Host()) targetNameTransform->Host()->Destroy();
    Host()->Destroy();
}

// Has the signature of Died, so it can serve as its handler. The cast picks this overload by type,
// since the bare name fits both.
void IndicatorFollowing::DestroyIndicator(Ref<Health> health, Shared<ImpactSource>) {
    if (health)
        health->Died.Remove(this, static_cast<void (IndicatorFollowing::*)(Ref<Health>, Shared<ImpactSource>)>(
                                      &IndicatorFollowing::DestroyIndicator));
    DestroyIndicator();
}

void IndicatorDrawing::Describe(Fields& f) { f("textContainer", textContainer); }

// A mate announced with a template of its own gets that one here too.
void IndicatorDrawing::WhenCreated() {
    // These events are static and outlast the component, so WhenDestroyed must take back the same
    // three handlers.
    PlayerIndicator::TargetTracked.Add(this, &IndicatorDrawing::OnTargetTracked);
    SquadMemberIndicator::MemberTracked.Add(this, &IndicatorDrawing::OnMemberTracked);
    SquadMemberIndicator::MembeReleased.Add(this, &IndicatorDrawing::OnMemberReleased);
}

void IndicatorDrawing::WhenDestroyed() {
    PlayerIndicator::TargetTracked.RemoveAll(this);
    SquadMemberIndicator::MemberTracked.RemoveAll(this);
    SquadMemberIndicator::MembeReleased.RemoveAll(this);
}

void IndicatorDrawing::LateUpdate() {
    std::vector<Ref<IndicatorFollowing>> order;
    // An indicator can end itself without being erased from the list, as PlayerIndicatorFollowing
    // does when its actor is destroyed, so entries are checked before use. One moved under another
    // parent has no place in this sibling order.
    for (const Ref<IndicatorFollowing>& indicator : currentIndicators)
        if (indicator && indicator->Host()->Parent() == Host()) order.push_back(indicator);
    // Farthest first: depths 5, 30 and 12 are ordered 30, 12, 5. The sort is stable, so marks at
    // equal depth keep their list order and don't swap places from frame to frame.
    std::ranges::stable_sort(order, std::ranges::greater{}, &IndicatorFollowing::Depth);
    const auto drawnBefore = [](const Ref<IndicatorFollowing>& a, const Ref<IndicatorFollowing>& b) {
        return a->Host()->SiblingIndex() < b->Host()->SiblingIndex();
    };
    // When the siblings already stand in this order, the hierarchy is left untouched.
    if (std::ranges::is_sorted(order, drawnBefore)) return;
    // Sending them to the last place one after another leaves the nearest at the very end, with
    // the host's other children before them.
    for (const Ref<IndicatorFollowing>& indicator : order) indicator->Host()->SetSiblingIndex(Host()->ChildCount() - 1);
}

void IndicatorDrawing::OnTargetTracked(Ref<BaseController> player, Ref<IndicatorFollowing> indicatorPref) {
    CreateIndicator(player, indicatorPref);
}

void IndicatorDrawing::OnMemberTracked(Ref<SquadMember> member, Ref<IndicatorFollowing> indicatorPref) {
    CreateIndicator(member, indicatorPref);
}

void IndicatorDrawing::OnMemberReleased(Ref<SquadMember> member) { DestroyIndicator(member); }

// Doesn't look for an existing indicator: an actor announced twice gets two, and DestroyIndicator
// takes away one per call.
void IndicatorDrawing::CreateIndicator(Ref<ActorComponent> target, Ref<IndicatorFollowing> indicatorPref) {
    if (!target || !indicatorPref) return;
    const Ref<IndicatorFollowing> indicator = Instantiate(indicatorPref, Host());
    indicator->SetTarget(target);
    const Ref<BaseController> controller = target->GetActorComponent<BaseController>();
    indicator->SetName(controller ? controller->nickName : "", textContainer);
    if (const Ref<SquadMemberIndicatorFollowing> mate = indicator.As<SquadMemberIndicatorFollowing>())
        if (const Ref<SquadMember> member = target->GetActorComponent<SquadMember>())
            mate->SetColorIcon(member->PlayerColor());
    currentIndicators.push_back(indicator);
}

// Compares by NetId and not by component, because the target may have been tracked as a
// BaseController and be released as a SquadMember.
void IndicatorDrawing::DestroyIndicator(Ref<ActorComponent> target) {
    if (!target) return;
    // Walks a copy, as the erase below would otherwise shift the vector under the loop and under
    // the reference held in indicator.
    for (const Ref<IndicatorFollowing>& indicator : std::vector(currentIndicators)) {
        if (!indicator || !indicator->Target() || indicator->Target()->NetId() != target->NetId()) continue;
        std::erase(currentIndicators, indicator);
        indicator->DestroyIndicator();
        return;
    }
}

void TargetMark::Describe(Fields& f) {
    f("target", target);
    f("camera", camera);
}

// A camera set by the layout wins over the battle camera. Update is called at once so that the
// mark is placed, or hidden for lack of a target, as soon as it is enabled.
void TargetMark::WhenEnabled() {
    renderer = FindComponent<Image>();
    rectTransform = FindComponent<UiRect>();
    if (!camera) camera = BattleCamera();
    Update();
}

void TargetMark::Update() {
    // The image is switched before the early return, so losing the target hides the mark. With a
    // target but no Center snap point it stays at its last place.
    if (renderer) renderer->SetEnabled(bool(target));
    if (!target || !camera) return;
    if (const Ref<Transform> centre = target->GetSpanPointTransform(SnapPointType::Center)) {
        const Vector3 p = camera->WorldToScreenPoint(centre->Position());
        GetTransform()->SetPosition({p.x, p.y, 0});
    }
}

} // namespace Torvane
