/*
 * Binds one spell button to its slot and shows a short popup with a remaining cooldown. Connecting
 * a slot subscribes the view to its events; a spell arriving there updates the icon and then hands
 * the spell to the views around it, and a spell leaving detaches views and restores the empty
 * look. Those views dim the icon through a list of senders kept here. The popup runs as a routine
 * that counts for a limited time and then fades, and a new request replaces the running one.
 */
#include "ui/hud/spells/SpellSlotView.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "shell/data/GameData.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Clips.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/spells/SpellDraggable.h"
#include "ui/hud/spells/SpellSubViews.h"
#include "ui/hud/touch/FloatingElement.h"

#include <algorithm>
#include <fmt/core.h>

namespace Torvane {

REGISTER(SpellSlotView);
REGISTER(SpellCooldownInfo);

void SpellSlotView::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("image", image);
    f("inputType", inputType);
    f("spellSlotDropTarget", spellSlotDropTarget);
    f("spellDraggable", spellDraggable);
    f("floatingElement", floatingElement);
    f("spellChargeView", spellChargeView);
    f("spellClipsView", spellClipsView);
    f("spellCooldownView", spellCooldownView);
    f("spellBurstView", spellBurstView);
    f("spellStacksView", spellStacksView);
    f("regularSpellColor", regularSpellColor);
    f("disabledSpellColor", disabledSpellColor);
}

// The look of the empty slot is recorded here, before a spell paints over it, since ResetImage and
// icons without a picture go back to it.
void SpellSlotView::WhenCreated() {
    if (!playerUi) playerUi = FindInParents<PlayerUI>();
    if (!image) return;
    startingColor = image->color;
    startingSprite = image->sprite;
}

// The order matters: LoadSpell may switch on images such as the charge meter's, so hiding the
// visuals has to come after it.
void SpellSlotView::ConnectToSpellSlot(Shared<SpellSlot> slot) {
    if (!slot) {
        Host()->SetActive(false);
        return;
    }
    spellSlot = slot;
    slot->OnSpellSlotEvent.Add(this, &SpellSlotView::OnSpellSlotEvent);
    slot->OnSlotToggle.Add(this, [this](bool on) { Host()->SetActive(on); });
    slot->OnVisualsToggle.Add(this, &SpellSlotView::ToggleVisuals);
    if (playerUi && playerUi->playerController) health = playerUi->playerController->health;
    if (health) health->Died.Add(this, &SpellSlotView::ResetSpellSlots);
    if (slot->HasSpell()) LoadSpell();
    if (!slot->isVisualsActive) ToggleVisuals(false);
    if (!slot->isActive) Host()->SetActive(false);
}

// Children that are switched off are included, so they have the right visibility when they are
// switched on later.
void SpellSlotView::ToggleVisuals(bool flag) {
    if (const Ref<Image> own = FindComponent<Image>()) own->SetEnabled(flag);
    for (const Ref<Image>& each : FindAllInChildren<Image>(Inactive::Include)) each->SetEnabled(flag);
}

// The icon is painted white first and the views connect afterwards, because connecting may dim it
// at once, for example when a charge is not ready. The other way round the dimming would be
// painted over.
void SpellSlotView::LoadSpell() {
    UpdateImage();
    const Ref<Spell> spell = spellSlot ? spellSlot->spell : nullptr;
    if (!spell) return;
    if (spellCooldownView) spellCooldownView->ConnectToSpell(spell, this);
    if (spellChargeView) spellChargeView->ConnectToSpell(spell->FindComponent<Charge>(), this);
    if (spellClipsView) spellClipsView->ConnectToSpell(spell->FindComponent<Clips>());
    if (spellBurstView) spellBurstView->ConnectToSpell(spell, this);
    if (spellStacksView) spellStacksView->ConnectToSpell(spell, this);
    OnSpellLoaded(spell);
}

void SpellSlotView::OnSpellSlotEvent(SpellSlot&, SpellSlotEvent slotEvent) {
    switch (slotEvent) {
    case SpellSlotEvent::Added: LoadSpell(); break;
    case SpellSlotEvent::Removed:
        if (spellChargeView) spellChargeView->Disconnect();
        if (spellClipsView) spellClipsView->Disconnect();
        if (spellCooldownView) spellCooldownView->Disconnect();
        if (spellStacksView) spellStacksView->Disconnect();
        ResetImage();
        break;
    // An upgrade keeps the spell in place, so the connected views and the icon stay as they are.
    case SpellSlotEvent::Upgraded: break;
    }
}

void SpellSlotView::UpdateImage() {
    const Ref<Spell> spell = spellSlot ? spellSlot->spell : nullptr;
    if (!spell) {
        ResetImage();
        return;
    }
    if (image) {
        const Shared<ImpactData> data = spell->GetImpactData();
        // A spell without a picture of its own keeps the empty slot's, rather than a blank square.
        image->sprite = data && data->icon ? data->icon : startingSprite;
        image->color = Colors::White;
    }
    OnSpellUpdate(spell);
}

// The update without a spell also makes SpellSlotController return the frame to its regular
// colour.
void SpellSlotView::ResetImage() {
    if (image) {
        image->color = startingColor;
        image->sprite = startingSprite;
    }
    OnSpellUpdate(nullptr);
}

// A sender is an identity that is compared and not dereferenced, and it is listed at most once, so
// one release undoes repeated requests. If the cooldown and charge views both dim, the list holds
// two; when the cooldown ends one remains and the icon stays dimmed until the charge view lets go
// too.
void SpellSlotView::EnableSpellImage(const void* sender, bool enable) {
    const auto found = std::find(spellImageDisablers.begin(), spellImageDisablers.end(), sender);
    if (enable && found != spellImageDisablers.end()) spellImageDisablers.erase(found);
    if (!enable && found == spellImageDisablers.end()) spellImageDisablers.push_back(sender);
    if (image) image->color = spellImageDisablers.empty() ? regularSpellColor : disabledSpellColor;
}

// Death clears the overlay alone; the reload of the spell is not touched from here.
void SpellSlotView::ResetSpellSlots(Ref<Health>, ImpactSourceRef) {
    StopAllRoutines();
    if (spellCooldownView) spellCooldownView->ResetCooldown();
}

// The slot and the player's health can outlive this view, and their events would then call into a
// destroyed object.
void SpellSlotView::WhenDestroyed() {
    if (spellSlot) {
        spellSlot->OnSpellSlotEvent.RemoveAll(this);
        spellSlot->OnSlotToggle.RemoveAll(this);
        spellSlot->OnVisualsToggle.RemoveAll(this);
    }
    if (health) health->Died.RemoveAll(this);
}

void SpellCooldownInfo::Describe(Fields& f) {
    f("text", text);
    f("spellIco", spellIco);
    f("showingTime", showingTime);
    f("startingColor", startingColor);
}

void SpellCooldownInfo::Enable(SpellSlot& slot) { Enable(slot.spell); }

// The last popup may have faded the text and icon, so their colours are restored. It is stopped
// here because the callers then overwrite its handle, and two routines would write the same label.
void SpellCooldownInfo::Show(Ref<Texture> icon) {
    if (text) text->color = startingColor;
    if (spellIco) {
        spellIco->color = Colors::White;
        spellIco->sprite = icon;
    }
    popup.Stop();
}

// An auto attack is turned away before Show, so a popup that is already running goes on
// undisturbed.
void SpellCooldownInfo::Enable(Ref<Spell> spell) {
    if (!spell || spell->IsAutoAttack()) return;
    Ref<Texture> icon;
    if (const Shared<ImpactData> impact = ImpactDataLibrary::Find(spell->impactDataId)) icon = impact->icon;
    Show(icon);
    popup = StartRoutine(ShowSpell(spell));
}

void SpellCooldownInfo::Enable(Ref<Texture> icon, float timeLeft) {
    Show(icon);
    popup = StartRoutine(ShowItem(timeLeft));
}

namespace {

std::string Tenths(float seconds) { return fmt::format("{0:.1f}", seconds); }

} // namespace

// The reload is asked again every frame. With 0.8 seconds left the label runs down to 0.0 and
// fades early; with 6.0 left and the default showing time it fades at about 4.5.
Routine SpellCooldownInfo::ShowSpell(Ref<Spell> spell) {
    timePassed = 0;
    while (timePassed < showingTime) {
        timePassed += Time::Delta();
        const Ref<Reload> reload = spell ? spell->GetReload() : nullptr;
        if (!reload || reload->CooldownTimeLeft() <= 0) {
            if (text) text->SetText("0.0");
            break;
        }
        if (text) text->SetText(Tenths(reload->CooldownTimeLeft()));
        co_await EndOfFrame();
    }
    Routine fade = FadeOut();
    co_await fade;
}

// There is no reload to ask for an item, so the time given at the start is counted down here.
Routine SpellCooldownInfo::ShowItem(float timeLeft) {
    timePassed = 0;
    while (timePassed < showingTime) {
        timePassed += Time::Delta();
        timeLeft -= Time::Delta();
        if (timeLeft <= 0) {
            if (text) text->SetText("0.0");
            break;
        }
        if (text) text->SetText(Tenths(timeLeft));
        co_await EndOfFrame();
    }
    Routine fade = FadeOut();
    co_await fade;
}

// Each step covers a share of what remains, so the alpha nears zero without reaching it, hence the
// 0.01 limit. At 60 frames a second a step is about 0.17, and the fade takes some 26 frames.
Routine SpellCooldownInfo::FadeOut() {
    while (text && text->color.a > 0.01f) {
        const float step = Time::Delta() * 10;
        text->color = Lerp(text->color, Colors::Clear, step);
        if (spellIco) spellIco->color = Lerp(spellIco->color, Colors::Clear, step);
        co_await EndOfFrame();
    }
}

} // namespace Torvane
