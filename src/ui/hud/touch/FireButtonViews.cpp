/*
 * Colours the touch fire controls by what their spells can do, fades in a zone as a dragged
 * joystick nears it, and plays click sounds. SpellBgColorView turns spell events into two stored
 * colours, one for touched and one for untouched. FireButtonView reads those colours from two such
 * views and merges them into one for the shared button. DashJoystickDetector and ClickFxUtil stand
 * apart from this flow and from each other.
 */
#include "ui/hud/touch/FireButtonViews.h"

#include "audio/AudioFxManager.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Joystick.h"
#include "shell/GameHubs.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Clips.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/touch/TouchButtons.h"

namespace Torvane {

REGISTER(SpellBgColorView);
REGISTER(FireButtonView);
REGISTER(DashJoystickDetector);
REGISTER(ClickFxUtil);

void SpellBgColorView::Describe(Fields& f) {
    f("bgImage", bgImage);
    f("spellSlotView", spellSlotView);
    f("colorOnTouch", colorOnTouch);
    f("colorOnUnTouch", colorOnUnTouch);
}

// Before the HUD is bound to its player, which loads the slots' spells.
void SpellBgColorView::WhenCreated() {
    if (spellSlotView) spellSlotView->OnSpellUpdate.Add(this, &SpellBgColorView::FollowSlot);
}

void SpellBgColorView::WhenDestroyed() {
    if (spellSlotView) spellSlotView->OnSpellUpdate.RemoveAll(this);
    Disconnect();
}

void SpellBgColorView::FollowSlot(Ref<Spell> slotSpell) {
    // A repeated update for the same spell must not reconnect, since ConnectToSpell would reset
    // the colours, including the red set by OnAmmoEnded.
    if (slotSpell == spell) return;
    if (slotSpell)
        ConnectToSpell(slotSpell);
    else
        Disconnect();
    spell = slotSpell;
}

void SpellBgColorView::ConnectToSpell(Ref<Spell> newSpell) {
    // Has to come first: Disconnect finds the old listeners through the fields that the next lines
    // overwrite.
    Disconnect();
    spell = newSpell;
    charge = spell ? spell->FindComponent<Charge>() : nullptr;
    reload = spell ? spell->FindComponent<AllStacksReload>() : nullptr;
    clips = spell ? spell->FindComponent<Clips>() : nullptr;
    colorOnTouch = Colors::Green;
    colorOnUnTouch = Colors::White;
    // Keeps the very execution that is listened to, so that Disconnect removes the listener from
    // that object and need not ask the spell again. It stays null for a spell without Charge.
    heardExecution = charge ? Ref<Component>(spell->GetExecution()) : nullptr;
    if (charge && spell->GetExecution())
        spell->GetExecution()->OnTaskStateChange.Add(this, &SpellBgColorView::CheckIfChargeAvailable);
    if (reload) reload->OnTaskStateChange.Add(this, &SpellBgColorView::CheckIfCooldownAvailable);
    if (clips) clips->OnClipsAmountChanged.Add(this, &SpellBgColorView::CheckClipsAmount);
}

// Changes only the stored colour; the image follows at the next SetTouchColor. Events other than
// OnComplete leave the colour as it was.
void SpellBgColorView::CheckIfChargeAvailable(SpellTaskEvent task) {
    if (task == SpellTaskEvent::OnComplete && charge) colorOnTouch = charge->IsCharged() ? Colors::Green : Colors::Red;
}

// Unlike the charge check, this one answers every event: red only for a start with the reload on
// cooldown, green for all others.
void SpellBgColorView::CheckIfCooldownAvailable(SpellTaskEvent task) {
    colorOnTouch = task == SpellTaskEvent::OnStart && reload && reload->IsOnCooldown() ? Colors::Red : Colors::Green;
}

void SpellBgColorView::CheckClipsAmount() {
    if (clips && !clips->HasClips() && reload) {
        // The clip count can change again while the clips are empty, so removing before adding
        // keeps this to one listener.
        reload->OnAmmoEnded.Remove(this, &SpellBgColorView::OnAmmoEnded);
        reload->OnAmmoEnded.Add(this, &SpellBgColorView::OnAmmoEnded);
    }
}

void SpellBgColorView::OnAmmoEnded() {
    if (reload) reload->OnAmmoEnded.Remove(this, &SpellBgColorView::OnAmmoEnded);
    // Disconnect paints the image white, so the red must follow it. It also stops the charge,
    // cooldown and clip listeners, which could otherwise change the stored red.
    Disconnect();
    colorOnTouch = colorOnUnTouch = Colors::Red;
    SetColor(Colors::Red);
}

void SpellBgColorView::Disconnect() {
    SetColor(Colors::White);
    if (heardExecution)
        if (const Ref<Execution> execution = heardExecution.As<Execution>())
            execution->OnTaskStateChange.Remove(this, &SpellBgColorView::CheckIfChargeAvailable);
    if (reload) reload->OnTaskStateChange.Remove(this, &SpellBgColorView::CheckIfCooldownAvailable);
    if (clips) clips->OnClipsAmountChanged.Remove(this, &SpellBgColorView::CheckClipsAmount);
    heardExecution = nullptr;
}

void SpellBgColorView::SetTouchColor() { SetColor(colorOnTouch); }
void SpellBgColorView::SetUntouchColor() { SetColor(colorOnUnTouch); }

void SpellBgColorView::SetColor(Color newColor) {
    if (bgImage) bgImage->color = newColor;
}

void FireButtonView::Describe(Fields& f) {
    f("fireButtonOnHold", fireButtonOnHold);
    f("autoAttackSpellBgColorView", autoAttackSpellBgColorView);
    f("semiAttackSpellBgColorView", semiAttackSpellBgColorView);
    f("bgImage", bgImage);
}

void FireButtonView::WhenStarted() {
    if (!fireButtonOnHold) return;
    // Takes the colour that both views agree on, or the fallback if they differ or one is missing.
    // While held, red and red give red, but red and green give green. The colours are read when
    // the button event fires, so they are current.
    const auto pick = [this](Color (SpellBgColorView::*read)() const, Color otherwise) {
        const Ref<SpellBgColorView> a = autoAttackSpellBgColorView, b = semiAttackSpellBgColorView;
        return a && b && ((*a).*read)() == ((*b).*read)() ? ((*a).*read)() : otherwise;
    };
    fireButtonOnHold->OnHold.Add(this, [this, pick] { Apply(pick(&SpellBgColorView::ColorOnTouch, Colors::Green)); });
    fireButtonOnHold->OnUnPress.Add(this,
                                    [this, pick] { Apply(pick(&SpellBgColorView::ColorOnUnTouch, Colors::White)); });
}

void FireButtonView::WhenDestroyed() {
    if (fireButtonOnHold) {
        // The listeners are lambdas with no name to pass to Remove, so they are removed by owner.
        fireButtonOnHold->OnHold.RemoveAll(this);
        fireButtonOnHold->OnUnPress.RemoveAll(this);
    }
}

void FireButtonView::Apply(Color newColor) {
    color = newColor;
    if (bgImage) bgImage->color = newColor;
}

void DashJoystickDetector::Describe(Fields& f) {
    f("pointerEnter", PointerEnter);
    f("joystick", joystick);
    f("parent", parent);
}

void DashJoystickDetector::DescribeOperations(Operations& op) {
    op("OnEnter", &DashJoystickDetector::OnEnter);
    op("UpdateObject", &DashJoystickDetector::UpdateObject);
}

void DashJoystickDetector::WhenCreated() {
    rectTransform = GetRect();
    image = FindComponent<Image>();
}

// Each hold of the stick measures afresh from where its part starts, and lets go hides the zone again.
void DashJoystickDetector::Update() {
    const bool held = joystick && joystick->IsDragged();
    // The exchange runs only while held and returns false only on the first such frame, so Init
    // measures the starting distance once per hold.
    if (held && !std::exchange(followed, true)) Init(parent);
    if (held) return UpdateObject();
    followed = false;
    if (image) image->color = Colors::White.WithAlpha(0);
}

// Between the middles of the two rects on the screen, whatever their pivots.
float DashJoystickDetector::DistanceToParent() const {
    return rectTransform && parent ? Distance(rectTransform->ScreenRect().Center(), parent->ScreenRect().Center()) : 0;
}

void DashJoystickDetector::Init(Ref<UiRect> newParent) {
    parent = newParent;
    distanceToParent = DistanceToParent();
}

void DashJoystickDetector::UpdateObject() {
    // A starting distance of 0 also stands for a missing rect, and returning here keeps the
    // division below from dividing by zero.
    if (!parent || distanceToParent <= 0) return;
    currentDistanceToParent = DistanceToParent();
    // Alpha is twice the share of the way covered. From a start of 200, a distance of 200 gives 0,
    // 150 gives 0.5 and 100 gives 1, so the zone is fully visible at half way.
    if (image)
        image->color = Colors::White.WithAlpha((distanceToParent - currentDistanceToParent) / distanceToParent * 2);
}

// A pointer that enters while the joystick is not dragged raises nothing.
void DashJoystickDetector::OnEnter() {
    if (joystick && joystick->IsDragged()) PointerEnter();
}

void ClickFxUtil::DescribeOperations(Operations& op) {
    op("PlayMainClick", &ClickFxUtil::PlayMainClick);
    op("PlaySecondaryClick", &ClickFxUtil::PlaySecondaryClick);
    op("PlayExitClick", &ClickFxUtil::PlayExitClick);
}

// Fetched once: if there is no audio manager at this point, the play methods stay silent for the
// life of this component.
void ClickFxUtil::WhenCreated() { audioFxManager = GameAudio(); }

void ClickFxUtil::PlayMainClick() {
    if (audioFxManager) audioFxManager->PlayMainClick();
}

void ClickFxUtil::PlaySecondaryClick() {
    if (audioFxManager) audioFxManager->PlaySecondaryClick();
}

void ClickFxUtil::PlayExitClick() {
    if (audioFxManager) audioFxManager->PlayExitClick();
}

} // namespace Torvane
