#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/text/RichText.h"
#include "match/conditions/PointConditions.h"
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
    const Ref<PlayerController> local = match.AddPlayer();
    match.AddPlayer();
    BattleManager::instance->playerManager->UnRegisterPlayer(local->Actor());
    BattleManager::instance->playerManager->RegisterLocalPlayer(local);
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
}

// The deathmatch panel shows the kill target from the first, before the match starts, and counts the kills up to it.
TEST(MatchHud, TheDeathmatchPanelShowsTheKillTargetBeforeTheStart) {
    StatisticsFixture match("match/modes/deathmatch");
    const Ref<PlayerController> local = match.AddPlayer();
    match.AddPlayer();
    BattleManager::instance->playerManager->UnRegisterPlayer(local->Actor());
    BattleManager::instance->playerManager->RegisterLocalPlayer(local);
    match.mode->FindComponent<WinLoseOnPlayerPointCountReach>()->pointCountLimit.value = 15;
    const Ref<PointsPanelViewDM> panel =
        Instantiate(Load<SceneObject>("ui/hud/match/deathmatch_panel"))->FindComponent<PointsPanelViewDM>();
    panel->Init(nullptr);
    EXPECT_EQ(panel->maxFrags->Text(), "15");
    EXPECT_EQ(panel->points->Text(), "0");
    match.StartMatch();
    EXPECT_EQ(panel->maxFrags->Text(), "15");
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
    const Ref<PlayerController> local = match.AddPlayer(), killer = match.AddPlayer();
    killer->nickName = typed;
    match.Registry()->UnRegisterPlayer(local->Actor());
    match.Registry()->RegisterLocalPlayer(local);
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
    const Ref<PlayerController> local = match.AddPlayer(), killer = match.AddPlayer();
    match.Registry()->UnRegisterPlayer(local->Actor());
    match.Registry()->RegisterLocalPlayer(local);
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

} // namespace
} // namespace Torvane
