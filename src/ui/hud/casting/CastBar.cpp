/*
 * Shows the progress of a cast and hides it shortly after the cast ends. Events of the spell
 * controller reach StartSpellCasting, which starts or stops the bar, and StartCasting can also be
 * called directly with a time. Filling adds an equal share on each fixed step, while StopCasting
 * ends it and leaves the hiding to HideLater. The cancel button's variant empties Init and
 * CleanUp, so it runs only when called.
 */
#include "ui/hud/casting/CastBar.h"

#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/PlayerUI.h"

#include <cmath>

namespace Torvane {

REGISTER(CastBar);
REGISTER(CancelButtonController);

void CastBar::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("fillBar", fillBar);
    f("bgImage", bgImage);
    f("infoText", infoText);
}

void CastBar::WhenStarted() {
    Init();
    SetActive(false);
}

void CastBar::Init() {
    spellController = playerUi && playerUi->playerController ? playerUi->playerController->spellController : nullptr;
    if (spellController) spellController->OnSpellEvent.Add(this, &CastBar::StartSpellCasting);
}

void CastBar::WhenDestroyed() {
    delayedHide.Stop();
    CleanUp();
}

void CastBar::CleanUp() {
    if (spellController) spellController->OnSpellEvent.RemoveAll(this);
}

void CastBar::SetActive(bool state) {
    if (fillBar) fillBar->SetEnabled(state);
    if (bgImage) bgImage->SetEnabled(state);
}

bool CastBar::IsShown() const { return fillBar && fillBar->IsEnabled(); }

float CastBar::Fill() const { return fillBar ? fillBar->fillAmount : 0; }

void CastBar::StartSpellCasting(Ref<Spell> spell, SpellEvent spellEvent) {
    if (!spell || !spell->enableCastBar) return;
    switch (spellEvent) {
    case SpellEvent::OnStartPreparing: {
        const Ref<Preparation> preparation = spell->GetPreparation();
        const float time = preparation ? preparation->LeveledPreparationTime() : 0;
        // A spell without a preparation counts as time 0 and leaves the bar as it is, whereas a
        // short time above 0 goes on to StartCasting, which stops the bar.
        if (std::abs(time) > 1e-44f) StartCasting(time, nullptr, false);
        break;
    }
    case SpellEvent::OnEndPreparing:
    case SpellEvent::OnCancelation:
    case SpellEvent::OnInterruption: StopCasting(); break;
    default: break;
    }
}

void CastBar::StartCasting(float castTime, Ref<Texture>, bool) {
    if (castTime < ConstMinCastTimeForDisplay) {
        StopCasting();
        return;
    }
    SetActive(true);
    castingTime = castTime;
    if (fillBar) fillBar->fillAmount = 0;
    // The share for one step, at 50 steps a second: a cast of 2 s gives 1 / 100 = 0.01, full after
    // about 100 steps. The minimum checked above also keeps the divisor from being zero.
    fillingAmount = 1 / (castingTime * 50);
    // This also drops a pending HideLater, which would otherwise hide the new bar within its first
    // 0.2 s.
    StopAllRoutines();
    StartRoutine(Filling());
}

Routine CastBar::Filling() {
    co_await NextFixedStep();
    while (fillBar) {
        // The last share is cut so that the fill ends at exactly 1; the full bar then stays until
        // StopCasting.
        if (fillBar->fillAmount + fillingAmount >= 1) {
            fillBar->fillAmount = 1;
            co_return;
        }
        fillBar->fillAmount += fillingAmount;
        castingTime -= Time::FixedStep;
        co_await NextFixedStep();
    }
}

void CastBar::StopCasting() {
    StopAllRoutines();
    // A repeated stop restarts the wait, so the bar goes 0.2 s after the latest one.
    delayedHide.Stop();
    delayedHide = StartRoutine(HideLater());
}

Routine CastBar::HideLater() {
    co_await Seconds(DelayedCastBarProgressRendering);
    SetActive(false);
}

void CancelButtonController::Describe(Fields& f) {
    CastBar::Describe(f);
    f("text", text);
    f("button", button);
}

void CancelButtonController::SetActive(bool flag) {
    CastBar::SetActive(flag);
    if (text) text->SetEnabled(flag);
}

} // namespace Torvane
