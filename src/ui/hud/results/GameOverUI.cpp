/*
 * Fills and reveals the panel shown when the match is over for the local player. `WhenStarted`
 * gathers the child graphics and hides them, `Open` shows them again with either the win text or
 * the placement and killer, and the animator is then triggered. The statistics block is filled
 * separately from a player's record and has its own toggle. The killer's count is looked up in the
 * match's statistics registry, except for bots.
 */
#include "ui/hud/results/GameOverUI.h"

#include "actors/BaseController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Operations.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "foundation/helpers/AnimatorExtensions.h"
#include "match/MatchHubs.h"
#include "shell/GameHubs.h"
#include "shell/online/NetworkManager.h"
#include "statistics/CommonStatistics.h"

#include <cmath>

namespace Torvane {

REGISTER(GameOverUIStat);
REGISTER(GameOverUI);

void GameOverUIStat::Describe(Fields& f) {
    f("animator", animator);
    f("killsNumText", killsNumText);
    f("assistsNumText", assistsNumText);
    f("damageDealedNumText", damageDealedNumText);
    f("damageTakenNumText", damageTakenNumText);
    f("itemsGatheredNumText", itemsGatheredNumText);
    f("itemsUsedNumText", itemsUsedNumText);
    f("spellsGatheredNumText", spellsGatheredNumText);
    f("spellsUsedNumText", spellsUsedNumText);
    f("accuracyNumText", accuracyNumText);
    f("runDistanceNumText", runDistanceNumText);
    f("chestsOpenedNumText", chestsOpenedNumText);
}

void GameOverUIStat::LoadStat(const PlayerStatistic& s) {
    // Labels that are not bound are skipped, so a layout may leave some out. Damage totals are
    // shown as rounded magnitudes, whatever their sign: -123.6 reads "124".
    const auto set = [](const Ref<Label>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    set(killsNumText, std::to_string(s.kills));
    set(assistsNumText, std::to_string(s.assists));
    set(damageDealedNumText, fmt::format("{0:.0f}", std::round(std::abs(s.AllDamage()))));
    set(damageTakenNumText, fmt::format("{0:.0f}", std::round(std::abs(s.AllReceivedDamage()))));
    set(itemsGatheredNumText, std::to_string(s.ItemsPicked()));
    set(itemsUsedNumText, std::to_string(s.ItemsUsed()));
    set(spellsGatheredNumText, std::to_string(s.SpellsPicked()));
    set(spellsUsedNumText, std::to_string(s.SpellsUsed()));
    set(accuracyNumText, "???%");
    set(runDistanceNumText, fmt::format("{0:.0f}m", std::round(s.runDistance)));
    set(chestsOpenedNumText, std::to_string(s.chestsOpened));
}

void GameOverUIStat::Toggle() {
    // The flag lives here and the animator is only told its new value, so anything else that sets
    // "Open" on it would put the two out of step.
    toggled = !toggled;
    AnimatorExtensions::SaveSetBool(animator, "Open", toggled);
}

void GameOverUI::Describe(Fields& f) {
    f("winText", winText);
    f("killerText", killerText);
    f("killerCountText", killerCountText);
    f("killerInfo", killerInfo);
    f("gameOverUiStat", gameOverUiStat);
    f("animator", animator);
}

void GameOverUI::DescribeOperations(Operations& op) {
    op("OpenStat", &GameOverUI::OpenStat);
    op("ExitGame", &GameOverUI::ExitGame);
}

void GameOverUI::WhenStarted() {
    // Gathered once, so graphics added to the panel later are not covered by `Show`.
    for (const Ref<Image>& image : FindAllInChildren<Image>()) childsImages.push_back(image);
    for (const Ref<Label>& label : FindAllInChildren<Label>()) childsTexts.push_back(label);
    // `Open` may have run before this hook, and hiding would then undo it. In that case its `Show`
    // met empty lists, and the graphics simply stay enabled as they were.
    if (!isOpen) Show(false);
}

void GameOverUI::Show(bool shown) {
    // Disables the graphics rather than the object, so this component and the animator's object
    // stay active while the panel is hidden.
    for (const auto* list : {&childsImages, &childsTexts})
        for (const Ref<Graphic>& graphic : *list)
            if (graphic) graphic->SetEnabled(shown);
}

int GameOverUI::KillsOf(const Ref<BaseController>& dealer) {
    if (!dealer) return 0;
    // A bot is given a count of 1 without a lookup. Others are found by their network id, and a
    // missing registry or record gives 0.
    if (dealer->Actor() && dealer->Actor()->IsBot()) return 1;
    const Ref<CommonPlayerStatistic> registry = MatchPlayerStatistics();
    const Shared<PlayerStatistic> statistic = registry ? registry->Find(dealer->NetId()) : nullptr;
    return statistic ? statistic->kills : 0;
}

void GameOverUI::Open(int placement, Ref<BaseController> dealerController, bool isWin) {
    // Set before anything else, since `WhenStarted` reads it to decide whether to hide the panel.
    isOpen = true;
    Show(true);
    if (isWin) {
        if (winText) winText->SetText("WIN#1");
        // A win has no killer to show, so both `placement` and `dealerController` go unused in
        // this branch.
        if (killerInfo) killerInfo->SetActive(false);
    } else {
        if (winText) winText->SetText(fmt::format("YOUR PLACE#{0}", placement));
        if (killerInfo) killerInfo->SetActive(true);
        if (dealerController) {
            UpdateKillerInfo(dealerController->nickName, KillsOf(dealerController));
        } else {
            // A death without a dealing controller is still shown, as "Environment" with 0 kills.
            Log::Warning("Dealer controller is null");
            UpdateKillerInfo("Environment", 0);
        }
    }
    AnimatorExtensions::SaveSetTrigger(animator, "Open");
}

void GameOverUI::UpdateKillerInfo(const std::string& dealerName, int dealerKills) {
    // A nickname is text from outside this class, so it goes through `SetPlainText`, unlike the
    // strings built here.
    if (killerText) killerText->SetPlainText(dealerName);
    if (killerCountText) killerCountText->SetText(std::to_string(dealerKills));
}

void GameOverUI::OpenStat() {
    statisticOpened = !statisticOpened;
    AnimatorExtensions::SaveSetBool(animator, "Stat", statisticOpened);
}

void GameOverUI::ExitGame() {
    // Without a network manager the call does nothing and the panel stays open.
    if (const Ref<NetworkManager> network = GameNetwork()) network->LeaveRoom();
}

} // namespace Torvane
