/*
 * Shows the player's money as a number that glides to the balance instead of jumping. PlayerUI's
 * OnInit leads to Init, which finds the player's MoneyController and subscribes ChangeMoney to
 * both of its events. Each event restarts Count, which moves currentMoneyOnText a little closer
 * every frame until it is nearly equal to the balance.
 */
#include "ui/hud/shop/MoneyTextController.h"

#include "actors/money/MoneyController.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Format.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Label.h"
#include "ui/hud/PlayerUI.h"

#include <cmath>
#include <limits>

namespace Torvane {

REGISTER(MoneyTextController);

namespace {

bool NearlyEqual(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(0.000001f * scale, 8 * std::numeric_limits<float>::min());
}

} // namespace

void MoneyTextController::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("moneyText", moneyText);
}

void MoneyTextController::WhenCreated() {
    if (playerUi) playerUi->OnInit.Add(this, static_cast<void (MoneyTextController::*)()>(&MoneyTextController::Init));
}

void MoneyTextController::WhenDestroyed() {
    if (playerUi) playerUi->OnInit.RemoveAll(this);
    if (!moneyController) return;
    moneyController->OnMoneySpended.Remove(this, &MoneyTextController::ChangeMoney);
    moneyController->OnMoneyAdded.Remove(this, &MoneyTextController::ChangeMoney);
}

void MoneyTextController::Init() {
    const Ref<PlayerController> player = playerUi ? playerUi->playerController : nullptr;
    Init(player ? player->moneyController : nullptr);
}

void MoneyTextController::Init(Ref<MoneyController> controller) {
    moneyController = controller;
    if (!moneyController) return;
    moneyController->OnMoneySpended.Add(this, &MoneyTextController::ChangeMoney);
    moneyController->OnMoneyAdded.Add(this, &MoneyTextController::ChangeMoney);
    // The first number appears at once, without counting; later counts set out from whatever value
    // is on show.
    currentMoneyOnText = moneyController->startingMoney;
    if (moneyText) moneyText->SetText(FormatNumber(currentMoneyOnText));
}

void MoneyTextController::ChangeMoney(float) {
    // The amount is ignored because Count reads the balance itself. Stopping the earlier run keeps
    // two routines from writing currentMoneyOnText together.
    counting.Stop();
    counting = StartRoutine(Count());
}

Routine MoneyTextController::Count() {
    while (moneyController && !NearlyEqual(currentMoneyOnText, moneyController->MoneyCount())) {
        // Covers a share of the remaining gap per frame, so it slows near the end: with a delta of
        // 0.02 the share is 0.2, and 100 heading for 200 shows 120, then 136. The cap at 1 stops a
        // long frame from overshooting.
        currentMoneyOnText =
            std::lerp(currentMoneyOnText, moneyController->MoneyCount(), std::min(1.f, Time::Delta() * 10));
        if (moneyText) moneyText->SetText(FormatNumber(currentMoneyOnText, "0"));
        co_await EndOfFrame();
    }
}

} // namespace Torvane
