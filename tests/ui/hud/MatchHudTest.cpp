#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/text/RichText.h"
#include "match/MatchHubs.h"
#include "match/conditions/PointConditions.h"
#include "match/modes/GameModeManager.h"
#include "match/modules/InGameEvent.h"
#include "match/spawn/Respawners.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/indicators/PlayerIndicators.h"
#include "ui/hud/match/BattleLogUi.h"
#include "ui/hud/match/MatchFlowViews.h"
#include "ui/hud/results/PointsPanels.h"
#include "ui/hud/results/TeamResultScreen.h"
#include "visuals/camera/CameraController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct KillFeed : StatisticsFixture, testing::Test {
    KillFeed() {
        for (int i = 0; i < 3; ++i) AddPlayer();
        players[0]->nickName = "Ayla";
        players[1]->nickName = "<b>Brann</b>";
        feed = Instantiate(Load<SceneObject>("ui/hud/match/kill_feed"))->FindComponent<BattleLogUi>();
        StartMatch();
        game.Step(0.05f);
    }
    std::vector<std::string> Victims() const {
        std::vector<std::string> shown;
        for (int i = 0; i <= feed->currentIndex; ++i)
            shown.push_back(feed->messages[size_t(i)]->impactTargetText->Text());
        return shown;
    }
    Ref<BattleLogUi> feed;
};

TEST_F(KillFeed, EachLineLeavesWhenItsOwnLifeRunsOutWhereverItHasMoved) {
    Kill(players[0], players[1]);
    game.Step(1);
    Kill(players[1], players[2]);
    game.Step(9.5f);
    Kill(players[2], players[0]);
    // At 10 s the first line left; the second moved up with its own life, which ends at 11 s.
    ASSERT_EQ(Victims().size(), 2u);
    game.Step(1);
    ASSERT_EQ(Victims().size(), 1u);
    EXPECT_NE(Victims()[0].find("Ayla"), std::string::npos);
    game.Step(9.2f);
    EXPECT_TRUE(Victims().empty()) << "the last line leaves in its turn";
}

TEST_F(KillFeed, NamesShowAsTheyStandInTheirRelationsColours) {
    Kill(players[0], players[1]);
    const Ref<KillMessage> line = feed->messages[0];
    // Nobody is the local player here, so both are foes.
    EXPECT_EQ(line->impactSourceText->Text(), "<color=#AB575B>Ayla</color>");
    EXPECT_NE(line->impactTargetText->Text().find(RichText::Escape("<b>Brann</b>")), std::string::npos);
}

TEST(MatchHud, AFullFeedDropsItsOldestLine) {
    StatisticsFixture match;
    for (int i = 0; i < 6; ++i) match.AddPlayer();
    for (int i = 0; i < 6; ++i) match.players[i]->nickName = fmt::format("P{}", i);
    const Ref<BattleLogUi> feed =
        Instantiate(Load<SceneObject>("ui/hud/match/kill_feed"))->FindComponent<BattleLogUi>();
    match.StartMatch();
    match.game.Step(0.05f);
    // One kill more than the feed has lines.
    const int lines = int(feed->messages.size());
    ASSERT_LT(lines, 6);
    for (int i = 1; i <= lines + 1; ++i) match.Kill(match.players[0], match.players[i]);
    ASSERT_EQ(feed->currentIndex, lines - 1);
    EXPECT_NE(feed->messages[0]->impactTargetText->Text().find("P2"), std::string::npos);
    EXPECT_NE(feed->messages[size_t(lines - 1)]->impactTargetText->Text().find(fmt::format("P{}", lines + 1)),
              std::string::npos);
}

TEST(MatchHud, TheTeamBarFillsBySquadPointsAgainstTheLimit) {
    StatisticsFixture match("match/modes/team_deathmatch");
    AllowError("SquadMembersLimit room property not found!");
    const Ref<PlayerController> local = match.AddLocalPlayer();
    match.AddPlayer();
    match.mode->FindComponent<WinLoseOnSquadPointCountReach>()->pointsCountLimit.value = 50;
    const Ref<PointPanelTeamBar> bar =
        Instantiate(Load<SceneObject>("ui/hud/match/team_bar"))->FindComponent<PointPanelTeamBar>();
    bar->Init(nullptr);
    match.StartMatch();
    if (!local->squadMember->IsInSquad())
        BattleManager::instance->squadManager->InternalCreateSquad(false)->AddMember(local->squadMember);
    const Ref<Squad> own = local->squadMember->GetSquad();
    ASSERT_TRUE(own);
    BattleManager::instance->commonSquadStatistic->Find(own->Id())->AddPoints(20);
    EXPECT_FLOAT_EQ(bar->allyBarImage->fillAmount, 0.4f);
    EXPECT_EQ(bar->allyBarText->Text(), "20");
    bar->SetMatchTime(std::chrono::hours(1) + std::chrono::minutes(5) + std::chrono::seconds(3));
    EXPECT_EQ(bar->sessionTimeText->Text(), "5:03");
    bar->SetMatchTime(std::chrono::minutes(9) + std::chrono::seconds(7));
    EXPECT_EQ(bar->sessionTimeText->Text(), "9:07");

    // The other team's points go to the enemy bar, past the limit too.
    const Ref<PlayerController> other = match.players[1];
    if (!other->squadMember->IsInSquad() || other->squadMember->GetSquad() == own)
        BattleManager::instance->squadManager->InternalCreateSquad(false)->AddMember(other->squadMember);
    BattleManager::instance->commonSquadStatistic->Find(other->squadMember->GetSquad()->Id())->AddPoints(60);
    EXPECT_FLOAT_EQ(bar->enemyBarImage->fillAmount, 1.2f);
    EXPECT_EQ(bar->enemyBarText->Text(), "60");
    EXPECT_FLOAT_EQ(bar->allyBarImage->fillAmount, 0.4f);

    // The enrage tints the clock, once.
    ASSERT_TRUE(bar->enrageController);
    bar->enrageController->OnInGameEventStarted();
    EXPECT_EQ(bar->sessionTimeText->color, bar->enrageColor);
    bar->sessionTimeText->color = Color(1);
    bar->enrageController->OnInGameEventStarted();
    EXPECT_EQ(bar->sessionTimeText->color, Color(1));
}

// The deathmatch panel shows the kill target from the first, before the match starts, and counts the kills up to it.
TEST(MatchHud, TheDeathmatchPanelShowsTheKillTargetBeforeTheStart) {
    StatisticsFixture match("match/modes/deathmatch");
    match.AddLocalPlayer();
    match.AddPlayer();
    match.mode->FindComponent<WinLoseOnPlayerPointCountReach>()->pointCountLimit.value = 15;
    const Ref<PointsPanelViewDM> panel =
        Instantiate(Load<SceneObject>("ui/hud/match/deathmatch_panel"))->FindComponent<PointsPanelViewDM>();
    panel->Init(nullptr);
    EXPECT_EQ(panel->maxFrags->Text(), "15");
    EXPECT_EQ(panel->points->Text(), "0");
    match.StartMatch();
    EXPECT_EQ(panel->maxFrags->Text(), "15");
    panel->SetMatchTime(std::chrono::hours(1) + std::chrono::minutes(5) + std::chrono::seconds(3));
    EXPECT_EQ(panel->matchTime->Text(), "05:03");
    panel->SetMatchTime(std::chrono::minutes(9) + std::chrono::seconds(7));
    EXPECT_EQ(panel->matchTime->Text(), "09:07");
}

TEST(MatchHud, TheEndTimerWarnsThenCountsTheLastSecondsDownOnce) {
    StatisticsFixture match("match/modes/team_deathmatch");
    AllowError("SquadMembersLimit room property not found!");
    const Ref<GameEndTimer> timer =
        Instantiate(Load<SceneObject>("ui/hud/match/end_timer"))->FindComponent<GameEndTimer>();
    match.game.Step(0.05f);
    match.mode->FindComponent<WinLoseOnTimeoutSquadPointCountReach>()->maxGameTime.value = 12;
    match.StartMatch();
    match.game.Step(0.1f);
    EXPECT_FALSE(timer->isSecondsWarningDisplayed);
    match.SetTime(2.5);
    match.game.Step(0.1f);
    EXPECT_TRUE(timer->isSecondsWarningDisplayed);
    match.SetTime(9.1);
    match.game.Step(0.02f);
    EXPECT_EQ(timer->endTimer->Text(), "2");
    // Each number stands for a second of frames.
    match.game.Step(1.01f);
    EXPECT_EQ(timer->endTimer->Text(), "1");
    match.game.Step(1.01f);
    EXPECT_EQ(timer->endTimer->Text(), "0");
    match.game.Step(1.01f);
    EXPECT_FALSE(timer->isTimerDisplayed);
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

// A killer whose nickname carries a tag: every place of the HUD that names him shows the tag as typed.
TEST(MatchHud, ATagInTheKillersNicknameIsShownAndNeverObeyed) {
    static const std::string typed = "<color=#FF0000>Rook";
    StatisticsFixture match("match/modes/deathmatch");
    const Ref<PlayerController> local = match.AddLocalPlayer(), killer = match.AddPlayer();
    killer->nickName = typed;
    Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(local);
    match.StartMatch();
    match.game.Step(0.1f);
    local->health->Died(local->health, StatisticsFixture::SourceOf(killer));
    match.game.Step(1);

    // A label of the name alone is as wide as the same characters written out as markup that shows each one.
    Ref<Label> indicator;
    for (const Ref<PlayerIndicatorFollowing>& each :
         hud->FindAllInChildren<PlayerIndicatorFollowing>(Inactive::Include))
        if (each->Target() && each->Target()->NetId() == killer->NetId()) indicator = each->targetName;
    const std::pair<const char*, Ref<Label>> alone[] = {
        {"the mark over him", indicator},
        {"the defeat's panel", hud->Child("Modules/Deathmatch/Respawn/Killed/Name")->FindComponent<Label>()}};
    for (const auto& [where, label] : alone) {
        ASSERT_TRUE(label) << where;
        EXPECT_EQ(label->Text(), typed) << where;
        const float shown = label->PreferredSize().x;
        label->SetText(RichText::Escape(typed));
        EXPECT_FLOAT_EQ(shown, label->PreferredSize().x) << where;
    }
    // The kill feed's line, in the game's own markup, holds the name escaped.
    const Ref<BattleLogUi> feed = hud->FindInChildren<BattleLogUi>(Inactive::Include);
    ASSERT_TRUE(feed && !feed->messages.empty());
    const std::string line = feed->messages[0]->impactSourceText->Text();
    EXPECT_NE(line.find(RichText::Escape(typed)), std::string::npos) << line;
    EXPECT_EQ(line.find(typed), std::string::npos) << line;
}

// The match ends while the player waits to come back: the result panel has the screen to itself, and no way back
// into the fight appears under it.
TEST(MatchHud, AMatchThatEndsWhileThePlayerIsDownOffersNoReturn) {
    StatisticsFixture match("match/modes/deathmatch");
    const Ref<PlayerController> local = match.AddLocalPlayer(), killer = match.AddPlayer();
    killer->nickName = "Brann";
    // The camera that the way back turns to the player again.
    Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(local);
    match.StartMatch();
    match.game.Step(0.1f);
    const Ref<SceneObject> respawn = hud->Child("Modules/Deathmatch/Respawn");
    local->health->Died(local->health, StatisticsFixture::SourceOf(killer));
    match.game.Step(1);
    ASSERT_TRUE(respawn->Child("Killed")->IsActive());
    EXPECT_EQ(respawn->Child("Killed/Name")->FindComponent<Label>()->Text(), "Brann");
    match.mode->HandleEndGame();
    match.game.Step(15);
    for (const char* part : {"Killed", "Timer", "Respawn"}) EXPECT_FALSE(respawn->Child(part)->IsActive()) << part;
}

// After a death the screen counts the return down in whole seconds and, over the last one, in tenths, then offers
// the way back; a return by another cause meanwhile hides it and stops the count, and the next death counts anew.
TEST(MatchHud, TheRespawnScreenCountsDownThenOffersTheWayBackAndAnyReturnHidesIt) {
    StatisticsFixture match("match/modes/deathmatch");
    const Ref<PlayerController> local = match.AddLocalPlayer(), killer = match.AddPlayer();
    Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(local);
    match.StartMatch();
    match.game.Step(0.1f);
    const Ref<LocalPlayerRespawner> respawner = match.mode->FindComponent<LocalPlayerRespawner>();
    ASSERT_TRUE(respawner);
    respawner->autoresurrect.value = false;
    respawner->respawnTime.value = 10;
    const Ref<SceneObject> screen = hud->Child("Modules/Deathmatch/Respawn");
    const Ref<Label> seconds = screen->Child("Timer/Seconds")->FindComponent<Label>();

    local->health->Died(local->health, StatisticsFixture::SourceOf(killer));
    match.game.Step(0.05f);
    EXPECT_EQ(seconds->Text(), "10");
    match.game.Step(4);
    EXPECT_EQ(seconds->Text(), "6");
    match.game.Step(5.45f);
    EXPECT_EQ(seconds->Text(), "0.5");
    EXPECT_FALSE(screen->Child("Respawn")->IsActive());
    match.game.Step(0.6f);
    EXPECT_FALSE(screen->Child("Timer")->IsActive());
    EXPECT_TRUE(screen->Child("Respawn")->IsActive());

    // Back by another hand before the count ends: nothing of the screen stays, and no button comes up later.
    local->health->Died(local->health, StatisticsFixture::SourceOf(killer));
    match.game.Step(3);
    local->health->Resurrected(local->health, StatisticsFixture::SourceOf(killer));
    match.game.Step(0.05f);
    for (const char* part : {"Killed", "Timer", "Respawn"}) EXPECT_FALSE(screen->Child(part)->IsActive()) << part;
    match.game.Step(8);
    EXPECT_FALSE(screen->Child("Respawn")->IsActive());
    local->health->Died(local->health, StatisticsFixture::SourceOf(killer));
    match.game.Step(0.05f);
    EXPECT_EQ(seconds->Text(), "10");
}

// Two sides: the live table counts each side's kills; at the end the banner comes first, then both sides' points and
// players (the local one first among his side), and an exit that counts down from the full delay.
TEST(MatchHud, TheTwoSideResultShowsTheBannerThenBothSidesAndCountsTheExitDown) {
    StatisticsFixture match("match/modes/team_deathmatch");
    AllowError("SquadMembersLimit room property not found!");
    const Ref<PlayerController> local = match.AddLocalPlayer(), mate = match.AddPlayer(), foe = match.AddPlayer();
    local->nickName = "Me";
    mate->nickName = "Mate";
    foe->nickName = "Foe";
    const Ref<SquadManager> squads = BattleManager::instance->squadManager;
    // The mode's own two sides.
    ASSERT_GE(squads->Squads().size(), 2u);
    const Ref<Squad> ours = squads->Squads().begin()->second.get(),
                     theirs = std::next(squads->Squads().begin())->second.get();
    for (const auto& [player, squad] : {std::pair{local, ours}, {mate, ours}, {foe, theirs}})
        squad->AddMember(player->squadMember);
    Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(local);
    match.StartMatch();
    match.game.Step(0.1f);
    const auto text = [&](const std::string& path) { return hud->Child(path)->FindComponent<Label>()->Text(); };
    EXPECT_EQ(text("Modules/Team/Score/Ally"), "0");
    StatisticsFixture::Kill(mate, foe);
    StatisticsFixture::Kill(local, foe);
    StatisticsFixture::Kill(foe, mate);
    EXPECT_EQ(text("Modules/Team/Score/Ally"), "2");
    EXPECT_EQ(text("Modules/Team/Score/Enemy"), "1");

    const Ref<DeathMatchGameOverScreen> screen = hud->Child("Ends/Result")->FindComponent<DeathMatchGameOverScreen>();
    ASSERT_TRUE(screen);
    MatchModes()->onGameWin.InvokeEvent();
    match.game.Step(0.1f);
    EXPECT_EQ(screen->winLoseText->Text(), "WIN");
    EXPECT_EQ(screen->winLoseBg->color, screen->allyColor);
    EXPECT_FALSE(screen->resultCanvas->IsEnabled()) << "the banner comes first";
    const auto names = [](const Ref<SceneObject>& side) {
        std::vector<std::string> shown;
        for (const Ref<DeathMatchMemberInfoElement>& row : side->FindAllInChildren<DeathMatchMemberInfoElement>())
            shown.push_back(row->nicknameText->Text());
        return shown;
    };
    EXPECT_EQ(names(screen->allyTeamContainer), (std::vector<std::string>{"Me", "Mate"}));
    EXPECT_EQ(names(screen->enemyTeamContainer), (std::vector<std::string>{"Foe"}));
    match.game.Step(5.1f);
    EXPECT_TRUE(screen->resultCanvas->IsEnabled());
    EXPECT_EQ(screen->exitButtonText->Text(), "LEAVE in 10");
    match.game.Step(5);
    EXPECT_EQ(screen->exitButtonText->Text(), "LEAVE in 5");
}

} // namespace
} // namespace Torvane
