/*
 * Draws health in two ways: HpBarUi as image fills for whichever health it is given, and HpLabelUi
 * as text for the local player. Both turn their type into a bar inside the Health, keep a raw
 * pointer to it beside a Ref to its owner, and subscribe to changes of its points and maximum. The
 * bar waits in a routine until it has a health, then jumps on a rise and animates a drop. The
 * label binds when the local player spawns.
 */
#include "ui/hud/health/HealthViews.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace Torvane {

REGISTER(HpBarUi);
REGISTER(HpLabelUi);

namespace {

// The pointer leads into the Health object itself, so it must not outlive it. Callers hold a Ref
// to the health and test that before they use the pointer.
HealthBar* BarOf(const Ref<Health>& health, HealthBarType type) {
    if (!health) return nullptr;
    return type == HealthBarType::Extra ? &health->extraHealthBar : &health->healthBar;
}

} // namespace

void HpBarUi::Describe(Fields& f) {
    f("type", type);
    f("health", health);
    f("hpBarImage", hpBarImage);
    f("hpMainDelay", hpMainDelay);
    f("hpMainDecelaration", hpMainDecelaration);
    f("hpBarWhite", hpBarWhite);
    f("hpWhiteDelay", hpWhiteDelay);
    f("hpWhiteDeceleration", hpWhiteDeceleration);
    f("hpEpsilon", hpEpsilon);
}

HealthBar* HpBarUi::Resolve() const { return BarOf(health, type); }

void HpBarUi::WhenCreated() { StartRoutine(WaitHealth()); }

// Dropping the old subscriptions and stopping the old wait keeps a repeated call from subscribing
// twice. Stopping the routines also ends falls that were still running for the previous health.
void HpBarUi::ConnectToHealth(Ref<Health> newHealth) {
    Leave();
    health = newHealth;
    StopAllRoutines();
    if (Host()->IsActive()) StartRoutine(WaitHealth());
}

void HpBarUi::DisconnectToHealth() {
    if (!health) return;
    // A wait that is still pending must not connect after this call. The bar and its owner stay
    // remembered, so GetHealthBar still returns the last bar, though its changes are no longer
    // heard.
    StopAllRoutines();
    healthBar = Resolve();
    barHealth = health;
    Leave();
    health = nullptr;
}

void HpBarUi::Leave() {
    if (HealthBar* bar = Followed()) {
        bar->CurrentHealthPointsChanged.RemoveAll(this);
        bar->MaxHealthPointsOverrided.RemoveAll(this);
    }
}

Routine HpBarUi::WaitHealth() {
    co_await Until([this] { return bool(health); });
    healthBar = Resolve();
    barHealth = health;
    healthBar->CurrentHealthPointsChanged.Add(this, &HpBarUi::ShowHpStatus);
    healthBar->MaxHealthPointsOverrided.Add(this, &HpBarUi::MaxHealthPoinsOverrided);
    // Equal old and new points take the branch without a fall, so the fills start at the right
    // place at once.
    ShowHpStatus(healthBar->CurrentHealthPoints(), healthBar->CurrentHealthPoints());
}

void HpBarUi::ShowHpStatus(float oldPoints, float newPoints) {
    const HealthBar* bar = Followed();
    if (!bar || !Host()->IsActive()) return;
    // Falls from several hits may overlap on one fill. Each reads the bar anew every frame, so
    // they agree on where to stop.
    if (oldPoints > newPoints) {
        StartRoutine(ShowMainHp());
        if (hpBarWhite) StartRoutine(ShowWhiteHp());
        return;
    }
    // A rise also ends a running fall: on its next frame the fall finds the fill already at the
    // target.
    for (const Ref<Image>& fill : {hpBarImage, hpBarWhite})
        if (fill) fill->fillAmount = bar->CurrentHealthPoints01();
}

// Closes the gap to the bar by the same share each frame, and snaps once it is close.
Routine HpBarUi::ShowMainHp() { return Fall(hpBarImage, hpMainDelay, hpMainDecelaration); }
Routine HpBarUi::ShowWhiteHp() { return Fall(hpBarWhite, hpWhiteDelay, hpWhiteDeceleration); }

// With a fill of 1, a target of 0.5 and a deceleration of 0.8, the fill goes to 0.9, then 0.82,
// and snaps after about 18 frames. The gap only shrinks by a share, so the epsilon is what ends
// the loop. The pace depends on the frame rate.
Routine HpBarUi::Fall(Ref<Image> fill, float delay, float deceleration) {
    co_await Seconds(delay);
    while (fill) {
        const HealthBar* bar = Followed();
        if (!bar) co_return;
        const float target = bar->CurrentHealthPoints01();
        if (target >= fill->fillAmount - hpEpsilon) {
            fill->fillAmount = target;
            co_return;
        }
        fill->fillAmount = target + (fill->fillAmount - target) * deceleration;
        co_await NextFrame();
    }
}

void HpBarUi::WhenEnabled() {
    if (const HealthBar* bar = Followed()) ShowHpStatus(bar->CurrentHealthPoints(), bar->CurrentHealthPoints());
}

void HpBarUi::WhenDestroyed() {
    StopAllRoutines();
    Leave();
}

void HpLabelUi::Describe(Fields& f) { f("type", type); }

std::string HpLabelUi::Format(float points, float maximum) {
    // Rounding the points up must not show a full bar as more than its maximum, as "113 / 112".
    const int64_t whole = int64_t(maximum);
    // Of a maximum of 100, 0.3 points read as "1 / 100", so a sliver of health does not look like
    // none.
    return fmt::format("{0} / {1}", std::min(int64_t(std::ceil(points)), whole), whole);
}

void HpLabelUi::WhenCreated() { hpLabel = FindComponent<Label>(); }

void HpLabelUi::WhenStarted() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    waiting = true;
    players->onLocalPlayerSpawned.WaitEvent(this, &HpLabelUi::OnLocalPlayerSpawned);
}

void HpLabelUi::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &HpLabelUi::OnLocalPlayerSpawned);
    waiting = false;
    // A bar that is already bound is kept, which prevents double subscriptions.
    if (healthBar || !player || !player->health) return;
    health = player->health;
    healthBar = BarOf(health, type);
    healthBar->CurrentHealthPointsChanged.Add(this, &HpLabelUi::UpdateHealthBarLabel);
    healthBar->MaxHealthPointsOverrided.Add(this, &HpLabelUi::UpdateHealthBarLabel);
    UpdateHealthBarLabel();
}

void HpLabelUi::UpdateHealthBarLabel() {
    // Enabling the widget also leads here, possibly before the player has spawned, so an unbound
    // label is left as it is.
    if (!hpLabel || !health || !healthBar) return;
    hpLabel->SetPlainText(Format(healthBar->CurrentHealthPoints(), healthBar->MaxHealthPoints()));
}

void HpLabelUi::WhenEnabled() { UpdateHealthBarLabel(); }

void HpLabelUi::WhenDestroyed() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (waiting && players) players->onLocalPlayerSpawned.StopWaitEvent(this, &HpLabelUi::OnLocalPlayerSpawned);
    if (health && healthBar) {
        healthBar->CurrentHealthPointsChanged.RemoveAll(this);
        healthBar->MaxHealthPointsOverrided.RemoveAll(this);
    }
}

} // namespace Torvane
