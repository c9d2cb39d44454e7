/*
 * Runs the score of a two-squad match and its closing screen. The score table re-reads both
 * squads' kills whenever a squad kill is reported. The closing screen waits for the win or lose
 * event, builds its rows and scores while the result canvas is still disabled, and plays a banner
 * over that time. When the banner ends, the canvas is enabled and a second routine counts down to
 * leaving the room. The two routines hand over through their stored handles, so a handle is
 * cleared when its routine finishes.
 */
#include "ui/hud/results/TeamResultScreen.h"

#include "actors/player/PlayerController.h"
#include "engine/scene/Operations.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "shell/GameHubs.h"
#include "shell/online/NetworkManager.h"
#include "statistics/CommonStatistics.h"

#include <cmath>

namespace Torvane {

REGISTER(DeathMatchScoreTable);
REGISTER(DeathMatchMemberInfoElement);
REGISTER(DeathMatchGameOverScreen);

namespace {

// Truncation comes before formatting because .0f rounds: 12.7 would otherwise show as 13 instead
// of 12.
std::string WholeOf(float value) { return fmt::format("{0:.0f}", std::trunc(value)); }

} // namespace

void DeathMatchScoreTable::Describe(Fields& f) {
    f("allyScore", allyScore);
    f("enemyScore", enemyScore);
}

void DeathMatchScoreTable::Init(Ref<PlayerUI>) {
    if (allyScore) allyScore->SetText("0");
    if (enemyScore) enemyScore->SetText("0");
    if (const Ref<CommonSquadStatistic> squads = MatchSquadStatistics())
        squads->Kill.Add(this, &DeathMatchScoreTable::OnSquadKill);
}

void DeathMatchScoreTable::WhenDestroyed() {
    if (const Ref<CommonSquadStatistic> squads = MatchSquadStatistics()) squads->Kill.RemoveAll(this);
}

// Which squad scored does not matter, as both totals are read again from the registry. A squad
// without a statistic, such as an enemy not yet known, counts as 0.
void DeathMatchScoreTable::OnSquadKill(Ref<SquadStatistic>, Ref<Health>) {
    const Ref<CommonSquadStatistic> squads = MatchSquadStatistics();
    if (!squads) return;
    const Shared<SquadStatistic> ally = squads->LocalPlayerSquadStatistic(), enemy = squads->EnemySquadStatistic();
    if (allyScore) allyScore->SetText(std::to_string(ally ? ally->SquadKills() : 0));
    if (enemyScore) enemyScore->SetText(std::to_string(enemy ? enemy->SquadKills() : 0));
}

void DeathMatchMemberInfoElement::Describe(Fields& f) {
    f("nicknameText", nicknameText);
    f("killsText", killsText);
    f("assistsText", assistsText);
    f("damageDealtText", damageDealtText);
    f("bgImage", bgImage);
    f("avaImage", avaImage);
}

// A player without a statistic (one who joined late) shows his name and nothing counted.
void DeathMatchMemberInfoElement::LoadInfo(Ref<PlayerController> player) {
    // Activation comes before the null check, so a row made for a missing player still appears,
    // with the texts of the template.
    Host()->SetActive(true);
    if (!player) return;
    const Ref<CommonPlayerStatistic> registry = MatchPlayerStatistics();
    const Shared<PlayerStatistic> s = registry ? registry->Find(player->NetId()) : nullptr;
    if (nicknameText) nicknameText->SetPlainText(player->nickName);
    if (killsText) killsText->SetText(std::to_string(s ? s->kills : 0));
    if (assistsText) assistsText->SetText(std::to_string(s ? s->assists : 0));
    // The sign of the damage sum is dropped and the value rounded: -250.4 shows as "250".
    if (damageDealtText) damageDealtText->SetText(fmt::format("{0:.0f}", s ? std::abs(s->AllDamage()) : 0.f));
}

void DeathMatchGameOverScreen::Describe(Fields& f) {
    f("autoReturnDelay", autoReturnDelay);
    f("matchOverLabelDelay", matchOverLabelDelay);
    f("matchOverLabelDuration", matchOverLabelDuration);
    f("allyTeamScoreText", allyTeamScoreText);
    f("enemyTeamScoreText", enemyTeamScoreText);
    f("winLoseText", winLoseText);
    f("winLoseBg", winLoseBg);
    f("allyTeamContainer", allyTeamContainer);
    f("enemyTeamContainer", enemyTeamContainer);
    f("memberInfoTemplate", memberInfoTemplate);
    f("allyColor", allyColor);
    f("enemyColor", enemyColor);
    f("resultCanvas", resultCanvas);
    f("exitButtonText", exitButtonText);
    f("exitButtonMessage", exitButtonMessage);
    f("victoryLabel", victoryLabel);
    f("victoryMatchOverLabel", victoryMatchOverLabel);
    f("matchOverLabel", matchOverLabel);
}

void DeathMatchGameOverScreen::DescribeOperations(Operations& op) {
    op("ExitGame", &DeathMatchGameOverScreen::ExitGame);
}

void DeathMatchGameOverScreen::WhenStarted() {
    for (const Ref<Label>& label : {victoryLabel, victoryMatchOverLabel, matchOverLabel})
        if (label) label->CrossFadeAlpha(0);
    // Disabled until Banner ends, so the rows and scores filled in by StartOpen stay out of sight
    // during the banner.
    if (resultCanvas) resultCanvas->SetEnabled(false);
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameWin.WaitEvent(this, &DeathMatchGameOverScreen::OnWin);
        modes->onGameLose.WaitEvent(this, &DeathMatchGameOverScreen::OnLose);
    }
}

void DeathMatchGameOverScreen::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameWin.StopWaitEvent(this, &DeathMatchGameOverScreen::OnWin);
        modes->onGameLose.StopWaitEvent(this, &DeathMatchGameOverScreen::OnLose);
    }
}

// Calling WhenDestroyed drops both waits before opening. Otherwise a lose event after a win would
// open the screen again and add a second set of rows.
void DeathMatchGameOverScreen::OnWin() {
    WhenDestroyed();
    StartOpen(true);
}

void DeathMatchGameOverScreen::OnLose() {
    WhenDestroyed();
    StartOpen(false);
}

// The new row is coloured before LoadInfo activates it. Ally rows keep the template's background.
void DeathMatchGameOverScreen::AddRow(Ref<SceneObject> container, Ref<PlayerController> player, bool enemy) {
    if (!container || !memberInfoTemplate) return;
    const Ref<DeathMatchMemberInfoElement> row = Instantiate(memberInfoTemplate, container);
    if (enemy && row->bgImage) row->bgImage->color = enemyColor;
    row->LoadInfo(player);
}

void DeathMatchGameOverScreen::StartOpen(bool win) {
    const Ref<PlayerManager> players = MatchPlayers();
    const Ref<PlayerController> local = players ? players->LocalPlayer() : nullptr;
    // The local player is added ahead of the loop, which puts his row first among the allies; the
    // loop then skips him.
    AddRow(allyTeamContainer, local, false);
    const Ref<Squad> localSquad = local && local->squadMember ? local->squadMember->GetSquad() : nullptr;
    if (players)
        for (const auto& [netId, player] : players->players) {
            const Ref<PlayerController> other = player.As<PlayerController>();
            // Entries that are not a PlayerController get no row.
            if (!other || other == local) continue;
            const Ref<Squad> squad = other->squadMember ? other->squadMember->GetSquad() : nullptr;
            // Squads are compared by id, and both must exist. A player without a squad is listed
            // as an enemy, and so is everyone else when the local player has none.
            const bool ally = localSquad && squad && squad->Id() == localSquad->Id();
            AddRow(ally ? allyTeamContainer : enemyTeamContainer, other, !ally);
        }
    const Ref<CommonSquadStatistic> squads = MatchSquadStatistics();
    const Shared<SquadStatistic> ally = squads ? squads->LocalPlayerSquadStatistic() : nullptr;
    const Shared<SquadStatistic> enemy = squads ? squads->EnemySquadStatistic() : nullptr;
    if (allyTeamScoreText) allyTeamScoreText->SetText(WholeOf(ally ? ally->SquadPointsCount() : 0));
    if (enemyTeamScoreText) enemyTeamScoreText->SetText(WholeOf(enemy ? enemy->SquadPointsCount() : 0));
    // Stops a banner that is still running, so two of them cannot both enable the canvas and start
    // a countdown.
    StopRoutine(openRoutine);
    if (winLoseBg) winLoseBg->color = win ? allyColor : enemyColor;
    openRoutine = StartRoutine(Banner(win));
    if (winLoseText) winLoseText->SetText(win ? "WIN" : "LOSE");
}

// A win fades in two labels, a loss one. The wait covers the delay and the duration together, with
// the values in the header 2 + 3 = 5 seconds, measured in frame time.
Routine DeathMatchGameOverScreen::Banner(bool win) {
    for (const Ref<Label>& label : win ? std::vector{victoryLabel, victoryMatchOverLabel} : std::vector{matchOverLabel})
        if (label) label->CrossFadeAlpha(1, matchOverLabelDelay);
    for (float waited = 0; waited < matchOverLabelDelay + matchOverLabelDuration; waited += Time::Delta())
        co_await NextFrame();
    // Fades out the labels of both outcomes, so this step need not know which one was shown.
    for (const Ref<Label>& label : {victoryLabel, victoryMatchOverLabel, matchOverLabel})
        if (label) label->CrossFadeAlpha(0);
    if (resultCanvas) resultCanvas->SetEnabled(true);
    StopRoutine(autoReturnRoutine);
    autoReturnRoutine = StartRoutine(AutoReturn());
    openRoutine = {};
}

// Rewrites the button text each frame, rounded to whole seconds: 9.6 left reads "EXIT in 10". The
// clamp keeps the last frame, where the rest is below zero, from printing a negative number.
Routine DeathMatchGameOverScreen::AutoReturn() {
    for (float left = autoReturnDelay;; left -= Time::Delta()) {
        if (exitButtonText)
            exitButtonText->SetText(fmt::format("{0} in {1:.0f}", exitButtonMessage, std::max(0.f, left)));
        if (left < 0) {
            // The handle is cleared first because ExitGame stops whatever it holds, which would be
            // this very routine while it is still running.
            autoReturnRoutine = {};
            ExitGame();
            co_return;
        }
        co_await NextFrame();
    }
}

// Shared by the button operation and the countdown. Stopping the countdown first keeps it from
// leaving the room a second time after a manual exit.
void DeathMatchGameOverScreen::ExitGame() {
    StopRoutine(autoReturnRoutine);
    if (const Ref<NetworkManager> network = GameNetwork()) network->LeaveRoom();
}

} // namespace Torvane
