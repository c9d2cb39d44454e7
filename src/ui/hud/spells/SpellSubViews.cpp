/*
 * Drives the views around a spell icon: cooldown overlays, charge and stack meters, the dimming
 * for spent magazines, the pulse counter and the tint of the frame. The slot view passes a spell
 * or one of its components to ConnectToSpell; from then on a view redraws on the events of the
 * reload, charge, clips or channeling, and some also read the state every frame. Several views
 * share one icon and one border, and dim them under their own name so that one finishing does not
 * undo another's request. A view keeps the object it subscribed to, so that it can unsubscribe
 * from that same object later.
 */
#include "ui/hud/spells/SpellSubViews.h"

#include "actors/ActorEntity.h"
#include "engine/core/Log.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Clips.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/spells/SpellSlotView.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(SpellBorderController);
REGISTER(SpellCooldownView);
REGISTER(SpellClipsCooldownView);
REGISTER(ChargeViewCell);
REGISTER(SpellChargeView);
REGISTER(SpellClipsView);
REGISTER(SpellStacksView);
REGISTER(SpellBurstView);
REGISTER(SpellSlotController);

namespace {

void ShowImage(const Ref<Image>& image, bool shown) {
    if (image) image->SetEnabled(shown);
}

} // namespace

void SpellBorderController::Describe(Fields& f) {
    f("targerImage", targerImage);
    f("regularColor", regularColor);
    f("disabledColor", disabledColor);
}

// A sender is listed at most once, so a single call with true releases it however often it asked.
// The colour is written on each call, even when the list did not change.
void SpellBorderController::Enable(const void* sender, bool enable) {
    const auto found = std::find(disablers.begin(), disablers.end(), sender);
    if (enable && found != disablers.end()) disablers.erase(found);
    if (!enable && found == disablers.end()) disablers.push_back(sender);
    if (targerImage) targerImage->color = disablers.empty() ? regularColor : disabledColor;
}

void SpellCooldownView::Describe(Fields& f) {
    f("cooldown", cooldown);
    f("borderImage", borderImage);
    f("isFullOnReady", isFullOnReady);
    f("cooldownColor", cooldownColor);
    f("fullColor", fullColor);
}

void SpellCooldownView::WhenCreated() { SetFill(0); }

// Takes up a cooldown that began while the view was hidden. The flag is cleared first because
// StartCooldown sets it again if the slot view is still inactive.
void SpellCooldownView::WhenEnabled() {
    if (!scheduleCooldown) return;
    scheduleCooldown = false;
    StartCooldown();
}

float SpellCooldownView::Fill() const { return cooldown ? cooldown->fillAmount : 0; }

void SpellCooldownView::SetFill(float fill) {
    if (cooldown) cooldown->fillAmount = fill;
}

// Read through the slot on each call instead of being stored, so the timer and the resets follow
// whatever spell the slot holds now.
Ref<Spell> SpellCooldownView::SlotSpell() const { return spellSlot ? spellSlot->spell : nullptr; }

// The spell argument is not used; the slot is asked instead, so the view must already have its
// slot. The reset gives the ready look, and the start after it picks up a reload that was already
// running, whose start event has passed.
void SpellCooldownView::ConnectToSpell(Ref<Spell>, Ref<SpellSlotView> view) {
    spellSlotView = view;
    spellSlot = view ? view->spellSlot : nullptr;
    if (spellSlot) spellSlot->OnSpellCooldownSkipped.Add(this, &SpellCooldownView::ResetCooldown);
    if (const Ref<Spell> spell = SlotSpell()) heardReload = spell->GetReload();
    if (heardReload) heardReload->OnTaskStateChange.Add(this, &SpellCooldownView::OnSpellReloadEvent);
    ResetCooldown();
    StartCooldown();
}

// The kept reload is used for unsubscribing, since the slot may no longer hold the spell it came
// from.
void SpellCooldownView::Disconnect() {
    ResetCooldown();
    if (spellSlot) spellSlot->OnSpellCooldownSkipped.RemoveAll(this);
    if (heardReload) heardReload->OnTaskStateChange.RemoveAll(this);
    heardReload = nullptr;
}

// Completion, cancel and interruption all end in the ready look.
void SpellCooldownView::OnSpellReloadEvent(SpellTaskEvent reloadTaskState) {
    if (reloadTaskState == SpellTaskEvent::OnStart)
        StartCooldown();
    else
        ResetCooldown();
}

void SpellCooldownView::StartCooldown() {
    const Ref<Spell> spell = SlotSpell();
    if (!spell || spell->CurrentStage() != SpellStage::Reloading) return;
    // A hidden view only notes that a cooldown is due and leaves the start to WhenEnabled.
    if (!spellSlotView || !spellSlotView->Host()->IsActive() || !Host()->IsActive()) {
        scheduleCooldown = true;
        return;
    }
    // One timer at a time may write the fill, so an earlier one is stopped before the new one
    // starts.
    StopAllRoutines();
    SetFill(isFullOnReady ? 0 : 1);
    StartRoutine(CooldownTimer());
}

void SpellCooldownView::ResetCooldown() {
    StopAllRoutines();
    SetFill(isFullOnReady ? 1 : 0);
    if (cooldown) cooldown->color = fullColor;
    // EnableSpellImage writes the icon's colour even when nothing was dimmed, so on an empty slot,
    // for example when the player dies, it would paint over the empty look.
    if (!SlotSpell()) return;
    if (spellSlotView) spellSlotView->EnableSpellImage(this, true);
    if (borderImage) borderImage->Enable(this, true);
}

Routine SpellCooldownView::CooldownTimer() {
    if (cooldown) cooldown->color = cooldownColor;
    // The loop below tests the fill itself. Left at its ready value, the loop would end before the
    // first frame.
    SetFill(isFullOnReady ? 0 : 1);
    if (spellSlotView) spellSlotView->EnableSpellImage(this, false);
    if (borderImage) borderImage->Enable(this, false);
    while (isFullOnReady ? Fill() <= 0.999f : Fill() >= 0.01f) {
        const Ref<Spell> spell = SlotSpell();
        const Ref<Reload> reload = spell ? spell->GetReload() : nullptr;
        const float total = reload ? reload->LeveledCooldownTime() : 0;
        // A spell without a cooldown to count is ready at once.
        if (total <= 0) break;
        // With 6 of 8 seconds left the share is 0.75: the default overlay is three quarters full
        // and empties, while one that is full on ready shows 0.25 and grows.
        const float share = reload->CooldownTimeLeft() / total;
        SetFill(isFullOnReady ? 1 - share : share);
        co_await EndOfFrame();
    }
    // Reached when the count ends by itself. A routine that is stopped does not get here, which is
    // why ResetCooldown restores the same things.
    if (spellSlotView) spellSlotView->EnableSpellImage(this, true);
    if (borderImage) borderImage->Enable(this, true);
    SetFill(isFullOnReady ? 1 : 0);
    if (cooldown) cooldown->color = fullColor;
}

// The overlay is shown just for a spell with an AllStacksReload. Its colour is noted before
// SwitchColor can turn it red, and Disconnect puts it back, so the next connect does not note red
// as the normal colour.
void SpellClipsCooldownView::ConnectToSpell(Ref<Spell> spell, Ref<SpellSlotView> view) {
    reload = spell ? spell->FindComponent<AllStacksReload>() : nullptr;
    clips = spell ? spell->FindComponent<Clips>() : nullptr;
    if (cooldown) {
        startingImageColor = cooldown->color;
        cooldown->SetEnabled(bool(reload));
    }
    const Ref<ActorEntity> owner = spell ? spell->ImpactOwnerActor() : nullptr;
    spellController = owner ? owner->FindComponent<SpellController>() : nullptr;
    if (spellController) {
        spellController->OnSlotHold.Add(this, &SpellClipsCooldownView::SwitchColor);
        spellController->OnSlotUnpressed.Add(this, &SpellClipsCooldownView::ResetColor);
    }
    // Comes last because the base calls the overridden ResetCooldown and StartCooldown, and the
    // latter reads the reload and clips found above.
    SpellCooldownView::ConnectToSpell(spell, view);
}

// The hold event carries the slot it is about; holding any slot but the auto attack's leaves the
// colour alone.
void SpellClipsCooldownView::SwitchColor(SpellSlot& slot) {
    if (!spellController || !cooldown) return;
    if (spellController->GetSlot(SpellSlotType::AutoAttack).get() != &slot) return;
    cooldown->color = reload && reload->IsOnCooldown() ? Colors::Red : startingImageColor;
}

void SpellClipsCooldownView::ResetColor(SpellSlot&) {
    if (cooldown) cooldown->color = startingImageColor;
}

void SpellClipsCooldownView::Disconnect() {
    SpellCooldownView::Disconnect();
    if (spellController) {
        spellController->OnSlotHold.RemoveAll(this);
        spellController->OnSlotUnpressed.RemoveAll(this);
    }
    if (cooldown) cooldown->color = startingImageColor;
}

// The casts keep the fraction: 12 of 30 stacks give 0.4, where whole numbers would give 0. The
// greatest count must be above zero.
float SpellClipsCooldownView::StackShare() const {
    return reload ? float(reload->CurrentStackCount()) / float(reload->MaxStackCount()) : 0;
}

void SpellClipsCooldownView::OnSpellReloadEvent(SpellTaskEvent reloadTaskState) {
    switch (reloadTaskState) {
    case SpellTaskEvent::OnStart: StartCooldown(); break;
    case SpellTaskEvent::OnCancel:
        ResetCooldown();
        // Has to follow ResetCooldown, which stops all routines and would stop this one too. Until
        // the next frame the overlay shows full.
        StartRoutine(ShowStacksNextFrame());
        break;
    case SpellTaskEvent::OnInterrupt: ResetCooldown(); break;
    // The end of a refill is left to CooldownTimer, which fills the overlay and restores the icon
    // when its count runs out.
    case SpellTaskEvent::OnComplete: break;
    }
}

// The stacks that a cancel gives back are counted only after it.
Routine SpellClipsCooldownView::ShowStacksNextFrame() {
    co_await NextFrame();
    SetFill(StackShare());
}

// Tells two kinds of reload apart. While the stacks themselves are not on cooldown the overlay
// shows the share that is left; during a refill it starts empty and a timer fills it.
void SpellClipsCooldownView::StartCooldown() {
    const Ref<Spell> spell = SlotSpell();
    if (!spell || spell->CurrentStage() != SpellStage::Reloading) return;
    if (reload && !reload->IsOnCooldown()) {
        SetFill(StackShare());
        return;
    }
    // With no clips left the overlay stays empty and no timer is started.
    if (clips && !clips->HasClips()) {
        SetFill(0);
        return;
    }
    StopAllRoutines();
    SetFill(0);
    StartRoutine(CooldownTimer());
}

// Paints the icon directly and not through EnableSpellImage, so this view is not listed among the
// senders that dim it.
void SpellClipsCooldownView::SetIconColor(Color color) {
    if (spellSlotView && spellSlotView->image) spellSlotView->image->color = color;
}

// Full is the ready look here whatever isFullOnReady says, and the overlay keeps its colour,
// unlike in the base.
void SpellClipsCooldownView::ResetCooldown() {
    StopAllRoutines();
    SetFill(1);
    if (SlotSpell()) SetIconColor(Colors::White);
}

// Fills in one direction: with 0.5 of 2 seconds left the fill is 0.75. The faint icon is restored
// at the end, or by ResetCooldown when the routine is stopped early.
Routine SpellClipsCooldownView::CooldownTimer() {
    SetFill(0);
    SetIconColor(Colors::White.WithAlpha(0.2f));
    while (Fill() <= 0.999f) {
        const Ref<Spell> spell = SlotSpell();
        const Ref<Reload> slotReload = spell ? spell->GetReload() : nullptr;
        const float total = slotReload ? slotReload->LeveledCooldownTime() : 0;
        if (total <= 0) break;
        SetFill(1 - slotReload->CooldownTimeLeft() / total);
        co_await EndOfFrame();
    }
    SetIconColor(Colors::White);
    SetFill(1);
}

void ChargeViewCell::Describe(Fields& f) {
    f("bgImage", bgImage);
    f("mainImage", mainImage);
}

void SpellChargeView::Describe(Fields& f) {
    f("chargeCell", chargeCell);
    f("borderImage", borderImage);
    f("regularColor", regularColor);
    f("chargedColor", chargedColor);
}

// The meter is hidden before the charge is checked, so a spell without one shows none. The event
// tells of changes alone, so the first state is drawn by a direct call.
void SpellChargeView::ConnectToSpell(Ref<Charge> newCharge, Ref<SpellSlotView> view) {
    if (chargeCell) {
        ShowImage(chargeCell->bgImage, false);
        ShowImage(chargeCell->mainImage, false);
    }
    spellSlotView = view;
    if (!newCharge) return;
    charge = newCharge;
    charge->OnChargeChanged.Add(this, &SpellChargeView::OnChargeChanged);
    if (chargeCell) ShowImage(chargeCell->bgImage, true);
    OnChargeChanged();
}

void SpellChargeView::OnChargeChanged() {
    if (!charge) return;
    const Ref<Image> fill = chargeCell ? chargeCell->mainImage : nullptr;
    ShowImage(fill, true);
    // Full is the default and is lowered below only while charge is still being gathered.
    if (fill) fill->fillAmount = 1;
    const bool charged = charge->IsCharged();
    if (spellSlotView) spellSlotView->EnableSpellImage(this, charged);
    if (fill) fill->color = charged ? chargedColor : regularColor;
    if (borderImage) borderImage->Enable(this, charged);
    const float perShot = charge->LeveledChargePerShot();
    // Shows the part of the next shot: a charge of 50 at 20 per shot leaves 10, so the meter is
    // half full. A full charge is left out because an exact multiple, such as 60, would leave 0
    // and look empty. The test on the cost of a shot prevents a division by zero.
    if (!charge->IsFullyCharged() && perShot > 0 && fill)
        fill->fillAmount = std::fmod(charge->CurrentChargeCount(), perShot) / perShot;
}

void SpellChargeView::Disconnect() {
    if (charge) charge->OnChargeChanged.RemoveAll(this);
}

void SpellClipsView::Describe(Fields& f) {
    f("spellSlotView", spellSlotView);
    f("spellBorderController", spellBorderController);
    f("useAllStacksReload", useAllStacksReload);
}

// Both calls expect whether to enable, hence the negation.
void SpellClipsView::Dim(bool dimmed) {
    if (spellSlotView) spellSlotView->EnableSpellImage(this, !dimmed);
    if (spellBorderController) spellBorderController->Enable(this, !dimmed);
}

// Works in one of two ways: it follows the number of clips, or, with useAllStacksReload, the
// moments when the ammunition ends and when the stacks are back.
void SpellClipsView::ConnectToSpell(Ref<Clips> newClips) {
    if (!newClips) return;
    clips = newClips;
    if (!useAllStacksReload) {
        clips->OnClipsAmountChanged.Add(this, &SpellClipsView::ChangeClipsCount);
        ChangeClipsCount();
        return;
    }
    reload = clips->spell ? clips->spell->FindComponent<AllStacksReload>() : nullptr;
    if (!reload) {
        Log::Error("[Clips View] Missing AllStacksReload component, while useAllStackReload field is true on {0}",
                   clips->Name());
        return;
    }
    // Both handlers are registered under this view, which lets RemoveAll in Disconnect find them
    // although they are lambdas.
    reload->OnAmmoEnded.Add(this, [this] { Dim(true); });
    reload->StacksReloaded.Add(this, [this] { Dim(false); });
}

void SpellClipsView::ChangeClipsCount() {
    if (clips) Dim(clips->clipsAmount <= 0);
}

// Takes the same branch as ConnectToSpell did, so useAllStacksReload must not change while a spell
// is connected.
void SpellClipsView::Disconnect() {
    if (useAllStacksReload) {
        if (reload) {
            reload->OnAmmoEnded.RemoveAll(this);
            reload->StacksReloaded.RemoveAll(this);
        }
    } else if (clips) {
        clips->OnClipsAmountChanged.RemoveAll(this);
    }
}

void SpellStacksView::Describe(Fields& f) {
    f("stacksImage", stacksImage);
    f("reloadImage", reloadImage);
    f("borderImage", borderImage);
    f("spellBorderImage", spellBorderImage);
    f("stacksBorders", stacksBorders);
}

void SpellStacksView::ConnectToSpell(Ref<Spell> newSpell, Ref<SpellSlotView> view) {
    const Ref<Reload> reload = newSpell ? newSpell->GetReload() : nullptr;
    if (!reload) return;
    // A count that has no frame of its own keeps the one shown.
    const size_t maxStacks = size_t(reload->MaxStackCount());
    // The greatest count is the index itself, so a spell of three stacks needs a list of at least
    // four entries.
    if (borderImage && maxStacks < stacksBorders.size() && stacksBorders[maxStacks])
        borderImage->sprite = stacksBorders[maxStacks];
    if (stacksImage) stacksImage->color.a = 1;
    spell = newSpell;
    spellSlotView = view;
    heardReload = reload;
    reload->OnTaskStateChange.Add(this, &SpellStacksView::OnReloadEvent);
    UpdateStackCountInfo();
}

// Remembers the count it has drawn, which lets Update notice a change. Two of three stacks fill
// two thirds; at zero the icon and border are dimmed until a stack returns.
void SpellStacksView::UpdateStackCountInfo() {
    const Ref<Reload> reload = spell ? spell->GetReload() : nullptr;
    if (!reload) return;
    shownStacks = reload->CurrentStackCount();
    if (stacksImage) stacksImage->fillAmount = float(shownStacks) / float(reload->MaxStackCount());
    const bool hasStack = reload->CurrentStackCount() > 0;
    if (spellSlotView) spellSlotView->EnableSpellImage(this, hasStack);
    if (spellBorderImage) spellBorderImage->Enable(this, hasStack);
}

void SpellStacksView::Update() {
    const Ref<Reload> reload = spell ? spell->GetReload() : nullptr;
    if (!reload) return;
    // Stacks also come back while the spell is ready, which no task event tells.
    if (reload->CurrentStackCount() != shownStacks) UpdateStackCountInfo();
    if (!reloadImage) return;
    const float maxStacks = float(reload->MaxStackCount());
    const float total = reload->LeveledCooldownTime();
    const float running = total > 0 ? reload->CooldownTimePassed() / total : 0;
    // Adds the running part of one stack to the stacks that are ready: one of three ready and 4 of
    // 8 seconds passed give 1/3 + 0.5/3, or half. Without a cooldown time the running part is 0.
    reloadImage->fillAmount = float(reload->CurrentStackCount()) / maxStacks + running / maxStacks;
}

// Dropping the spell also idles Update, which would otherwise go on drawing its stacks.
void SpellStacksView::Disconnect() {
    if (heardReload) heardReload->OnTaskStateChange.RemoveAll(this);
    heardReload = nullptr;
    spell = nullptr;
}

void SpellBurstView::Describe(Fields& f) { f("ammoText", ammoText); }

void SpellBurstView::Show() {
    if (ammoText) ammoText->SetText(std::to_string(currentAmmoCount));
}

// A spell that has moved to another slot no longer counts here.
void SpellBurstView::Leave() {
    if (channelingExecution) channelingExecution->OnExecutionUpdate.RemoveAll(this);
    if (heardReload) heardReload->OnTaskStateChange.RemoveAll(this);
    channelingExecution = nullptr;
    heardReload = nullptr;
}

void SpellBurstView::ConnectToSpell(Ref<Spell> spell, Ref<SpellSlotView>) {
    // There is no separate disconnect in this view, so the subscriptions to the last spell are
    // dropped when the next one connects.
    Leave();
    channelingExecution = spell ? spell->FindComponent<ChannelingExecution>() : nullptr;
    const auto hide = [this] {
        if (ammoText) ammoText->Host()->SetActive(false);
    };
    if (!channelingExecution) return hide();
    const float interval = channelingExecution->channelingInterval.baseValue.value;
    const float duration = channelingExecution->executionDuration.baseValue.value;
    // A duration of 2 with an interval of 0.3 gives 6.67, rounded up to 7 pulses. An interval of
    // zero is not divided by but takes the limit itself, so the counter is hidden as for any count
    // that reaches it.
    const double pulses = interval > 0 ? std::ceil(double(duration) / double(interval)) : 667;
    if (pulses >= 667) {
        // Forgotten because nothing was subscribed to it yet, which leaves Leave with nothing to
        // remove.
        channelingExecution = nullptr;
        return hide();
    }
    maxAmmoCount = currentAmmoCount = int(pulses);
    Show();
    if (ammoText) ammoText->Host()->SetActive(true);
    channelingExecution->OnExecutionUpdate.Add(this, &SpellBurstView::UpdateAmmoCount);
    heardReload = spell->GetReload();
    if (heardReload) heardReload->OnTaskStateChange.Add(this, &SpellBurstView::OnSpellReload);
}

// One execution update counts as one pulse: a counter at 7 goes to 6.
void SpellBurstView::UpdateAmmoCount() {
    --currentAmmoCount;
    Show();
}

// A completed reload alone refills the counter; a cancelled or interrupted one leaves it where it
// was.
void SpellBurstView::OnSpellReload(SpellTaskEvent spellTaskEvent) {
    if (spellTaskEvent != SpellTaskEvent::OnComplete) return;
    currentAmmoCount = maxAmmoCount;
    Show();
}

void SpellBurstView::WhenDestroyed() { Leave(); }

void SpellSlotController::Describe(Fields& f) {
    f("targetGraphic", targetGraphic);
    f("targetSpellSlotView", targetSpellSlotView);
    f("regularColor", regularColor);
    f("commonColor", commonColor);
    f("rareColor", rareColor);
    f("epicColor", epicColor);
    f("legendaryColor", legendaryColor);
    f("fadeDuration", fadeDuration);
}

void SpellSlotController::WhenCreated() {
    if (targetGraphic) targetGraphic->CrossFadeColor(regularColor, fadeDuration);
}

void SpellSlotController::WhenStarted() {
    if (targetSpellSlotView) targetSpellSlotView->OnSpellUpdate.Add(this, &SpellSlotController::UpdateSpellSlotHandler);
}

void SpellSlotController::WhenDestroyed() {
    if (targetSpellSlotView) targetSpellSlotView->OnSpellUpdate.RemoveAll(this);
}

// Levels count from zero, so 0 is common and 3 legendary; a level outside that range gets the
// regular colour, as an empty slot does. The colour stored is the target of the fade, so
// RarityColor gives the new tint before the graphic has reached it.
void SpellSlotController::UpdateSpellSlotHandler(Ref<Spell> spell) {
    if (!spell) {
        rarityColor = regularColor;
    } else {
        switch (spell->Level()) {
        case 0: rarityColor = commonColor; break;
        case 1: rarityColor = rareColor; break;
        case 2: rarityColor = epicColor; break;
        case 3: rarityColor = legendaryColor; break;
        default: rarityColor = regularColor; break;
        }
    }
    if (targetGraphic) targetGraphic->CrossFadeColor(rarityColor, fadeDuration);
}

} // namespace Torvane
