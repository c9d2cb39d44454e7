/*
 * Plays short matches between two mages and saves the HUD as it looks during the fight and at the
 * result, checking some labels, markers and captions on the way. The ModeHud constructor sets up
 * the match: preset, mages, points and spawn places, mode, then HUD. A test then starts the match
 * and brings about scores, deaths and results by calling the statistics, health and mode objects
 * directly. The waits are game steps, so what a picture holds depends on the steps taken before
 * it.
 */
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Strings.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/capture/CapturablePoint.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameMode.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "match/zone/PatternParser.h"
#include "match/zone/StaticDamageZone.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"
#include "statistics/CommonStatistics.h"
#include "support/HamletPair.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/maps/MapsController.h"
#include "ui/hud/results/CapturePointViews.h"
#include "vfx/filters/EnvironmentCameraFilterController.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace Torvane {
namespace {

// The hamlet's two mages in a match of the given mode and preset, whose map the minimap shows, this peer's own one with
// its HUD, seen over its shoulder.
struct ModeHud {
    // The comma expression in the initializer switches the preset before the mages are built,
    // which the constructor's body would be too late to do.
    ModeHud(TestGame& game, const std::string& modeTemplate, int preset, bool points)
        : game(game), hamlet((game.Hub().gameModePresetSelector->SwitchGameModePreset(uint8_t(preset)), game)) {
        AllowError("SquadMembersLimit room property not found!");
        // The order numbers 1 to 3 go with the positions; the point match later looks for point A
        // at the first of them. The points and the spawn places are put in before the mode is
        // created and initialized.
        if (points)
            for (const auto& [at, order] :
                 {std::pair{Vector3(42, 5.5f, -30), 1}, {Vector3(0, 1.8f, 0), 2}, {Vector3(-42, 5.5f, 30), 3}})
                Instantiate(Load<CapturablePoint>("match/objects/capture_point"), at, Quaternion())->orderId = order;
        // One spawn place goes where each mage stands, group 0 for this peer's mage and group 1
        // for the other. The text lists six modes, so it serves whichever template is passed in.
        // Doubled braces are fmt's escape for the single ones of the JSON.
        for (const auto& [at, group] :
             {std::pair{hamlet.mine->GetTransform()->Position(), 0}, {hamlet.other->GetTransform()->Position(), 1}})
            game.Spawn(
                fmt::format(R"({{"position": [{0}, {1}, {2}], "components": {{"SpawnPoint": {{"spawnPointsGroup": {3},
                "availableGameModes": ["Deathmatch", "TeamDeathmatch", "TeamDeathmatchZone", "CaptureThePoint",
                "KingOfTheHill", "BattleRoyale"]}}}}}})",
                            at.x, at.y, at.z, group));
        mode = Instantiate(Load<GameMode>(modeTemplate), Vector3(), Quaternion());
        mode->OnNetworkObjectInitialize();
        const Ref<PlayerManager> registry = BattleManager::instance->playerManager;
        // The mage is taken out of the registry first and then entered again as the local player,
        // before the HUD is initialized with him.
        registry->UnRegisterPlayer(hamlet.mine->Actor());
        registry->RegisterLocalPlayer(hamlet.mine);
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(hamlet.mine);
        InputManager::SwitchLayer(InputLayerId::Battle);
        game.Step(0.5f);
    }

    // As the room tells every peer: the start is set, and then the match begins, whose word of the start has gone by
    // the pictures.
    void Start() {
        // Both events carry the same moment: the server's time if there is a client, otherwise
        // zero.
        const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
        const DateTime now{client ? client->ServerTimestamp() : 0};
        NetworkApi::OperationsHandlers::Room::onReady.InvokeEvent(now);
        NetworkApi::OperationsHandlers::Room::onStartGame.InvokeEvent(now);
        game.Step(3.5f);
    }

    // Blue and red, one mage each.
    void TwoSides() {
        // Squads that already exist are reused, and new ones are made only until there are two.
        // Blue is the first in the container's order and red the second.
        const Ref<SquadManager> squads = BattleManager::instance->squadManager;
        while (squads->Squads().size() < 2) squads->InternalCreateSquad(false);
        blue = squads->Squads().begin()->second.get();
        red = std::next(squads->Squads().begin())->second.get();
        for (const auto& [player, squad] : {std::pair{hamlet.mine, blue}, {hamlet.other, red}}) {
            // A mage leaves his old squad before he joins the new one, so he is not left a member
            // of both. This also holds when the old squad is the one he is about to join.
            if (const Ref<Squad> old = player->squadMember->GetSquad()) old->RemoveMember(player->squadMember);
            squad->AddMember(player->squadMember);
        }
    }

    // Reports the death straight to the victim's health, with no damage applied here first. The
    // same victim can therefore be killed twice in a row, as the deathmatch test does.
    void Kill(const Ref<PlayerController>& killer, const Ref<PlayerController>& victim, ImpactDataId by) {
        victim->health->Died(victim->health, MakeShared<ImpactSource>(by, killer->Actor(), ImpactSourceType::Spell));
    }

    // Copies the snap point's pose once; the camera is not attached to it. Call it again after the
    // mage has moved or the game has stepped, just before the picture.
    void LookOverShoulder() {
        const Ref<Transform> view = hamlet.mine->cameraSnapGroup->CurrentSnapPoint()->GetTransform();
        hamlet.camera->GetTransform()->SetPose(view->Position(), view->Rotation());
    }

    // Held by reference, so the game must outlive this object; the tests declare it first for that
    // reason.
    TestGame& game;
    HamletPair hamlet;
    Ref<GameMode> mode;
    Ref<SceneObject> hud;
    // Unset until TwoSides runs, so modes without sides must not use them.
    Ref<Squad> blue, red;
};

TEST(ModeHudTour, APointMatchShowsTheRaceThePointsTheFeedAndTheResult) {
    TestGame game;
    ModeHud match(game, "match/modes/capture_the_point", 123, true);
    ASSERT_TRUE(match.hamlet.ready);
    match.hamlet.mine->nickName = "Ayla";
    // The tags in the name let the pictures show how the HUD treats markup typed into a nickname.
    match.hamlet.other->nickName = "<b>Brann</b>";
    match.TwoSides();
    match.Start();
    // Ayla takes point A by herself: the big bar under her tells how far.
    const Ref<Transform> body = match.hamlet.mine->GetTransform();
    const Vector3 home = body->Position();
    // Three metres south of point A, which stands at (42, 5.5, -30), and a little above it. The
    // 1.2 seconds that follow are enough for the capture to be under way.
    body->SetPosition({42, 7, -33});
    game.Step(1.2f);
    match.LookOverShoulder();
    EXPECT_EQ(match.hud->Child("Modules/Points/CaptureBar/Status")->FindComponent<Label>()->Text(), "CAPTURING");
    Screenshot().Save("tour_points_capturing");
    // She goes home before the scores are added: the bar is later expected to read exactly 64,
    // with nothing on top from a held point.
    body->SetPosition(home);
    game.Step(0.5f);
    const Ref<CommonSquadStatistic> squads = BattleManager::instance->commonSquadStatistic;
    squads->Find(match.blue->Id())->AddPoints(64);
    squads->Find(match.red->Id())->AddPoints(41);
    match.Kill(match.hamlet.mine, match.hamlet.other, ImpactDataId::EmberTouch);
    match.Kill(match.hamlet.other, match.hamlet.mine, ImpactDataId::FrostShard);
    game.Step(0.2f);
    match.LookOverShoulder();
    EXPECT_EQ(match.hud->Child("Modules/Points/Strip")->ChildCount(), 3u);
    // Each point is marked on the minimap where it stands: A at 42 m east and 30 m south of the shrine.
    const Ref<SceneObject> miniMap = match.hud->Child("Maps/MiniMap/Frame/Picture");
    // The picture can have other children too, so only those with a capture point element count as
    // markers.
    std::vector<Vector2> marked;
    for (const Ref<SceneObject>& child : miniMap->Children())
        if (child->FindComponent<CapturablePointViewElement>()) marked.push_back(UiRect::Of(child)->AnchoredPosition());
    ASSERT_EQ(marked.size(), 3u);
    // Width over 192 turns metres into picture units, with world z as the picture's y. A width of
    // 384 would give a scale of 2 and put A at (84, -60). The check accepts half a unit of error
    // and any order of the markers.
    const float scale = UiRect::Of(miniMap)->Width() / 192;
    EXPECT_TRUE(
        std::ranges::any_of(marked, [&](Vector2 at) { return glm::length(at - Vector2(42, -30) * scale) < 0.5f; }));
    EXPECT_EQ(match.hud->Child("Modules/Points/Bar/Ally/Points")->FindComponent<Label>()->Text(), "64");
    ShootAtEachRatio("tour_points_hud", [&] { game.Step(0.05f); });
    // The blue side wins: the banner, then the board.
    match.mode->HandleWin();
    // One second after the win the banner is up; five more bring the board.
    game.Step(1);
    ShootAtEachRatio("tour_points_banner", [&] { game.Step(0.05f); });
    game.Step(5);
    ShootAtEachRatio("tour_points_result", [&] { game.Step(0.05f); });
}

TEST(ModeHudTour, ADeathmatchShowsTheKillRaceTheRespawnAndThePlace) {
    TestGame game;
    ModeHud match(game, "match/modes/deathmatch", 120, false);
    ASSERT_TRUE(match.hamlet.ready);
    match.hamlet.mine->nickName = "Ayla";
    match.hamlet.other->nickName = "Brann";
    match.Start();
    match.Kill(match.hamlet.mine, match.hamlet.other, ImpactDataId::EmberTouch);
    // Two deaths of the same mage with no step between them must both count, hence the "2" below.
    match.Kill(match.hamlet.mine, match.hamlet.other, ImpactDataId::EmberTouch);
    game.Step(0.2f);
    match.LookOverShoulder();
    EXPECT_EQ(match.hud->Child("Modules/Deathmatch/Panel/Kills")->FindComponent<Label>()->Text(), "2");
    ShootAtEachRatio("tour_deathmatch_hud", [&] { game.Step(0.05f); });
    // Each environment veil in its turn, once it has faded in.
    const Ref<EnvironmentCameraFilterController> veils =
        match.hud->Child("EnvironmentFilters")->FindComponent<EnvironmentCameraFilterController>();
    // The wait of 1.5 seconds covers the fade, and the picture takes its name from the kind, so
    // DamageZone ends in "damage_zone".
    for (const auto kind : {EnvironmentCameraFilterType::Snow, EnvironmentCameraFilterType::Dark,
                            EnvironmentCameraFilterType::DamageZone}) {
        veils->SetEnvironmentFilter(kind);
        game.Step(1.5f);
        Screenshot().Save("tour_veil_" + Strings::ToSnakeCase(std::string(EnumName(kind))));
    }
    // The last veil is cleared and given time to fade, so that it does not tint the respawn
    // pictures.
    veils->ClearEnvironmentFilter();
    game.Step(1.5f);
    // Unlike Kill, this sends a deadly impact through the health itself, so the death of the HUD's
    // own mage comes about there.
    match.hamlet.mine->health->ApplyDeadlyImpact(
        MakeShared<ImpactSource>(ImpactDataId::FrostShard, match.hamlet.other->Actor(), ImpactSourceType::Spell));
    game.Step(2);
    ShootAtEachRatio("tour_deathmatch_respawn", [&] { game.Step(0.05f); });
    // The mode is told the result outright, so she loses here even though she has made two kills.
    match.mode->HandleLose();
    game.Step(1);
    ShootAtEachRatio("tour_deathmatch_result", [&] { game.Step(0.05f); });
}

TEST(ModeHudTour, ALastAliveWinShowsThePanelWithTheFirstPlace) {
    TestGame game;
    ModeHud match(game, "match/modes/last_alive", 110, false);
    ASSERT_TRUE(match.hamlet.ready);
    match.hamlet.mine->nickName = "Ayla";
    match.hamlet.other->nickName = "Brann";
    match.Start();
    // She has chosen where to land, and the map of the choice is put away as her landing starts.
    const Ref<LandingController> landing = match.mode->FindComponent<LandingController>();
    // The landing is looked up on the mode itself, and the test cannot go on without it.
    ASSERT_TRUE(landing);
    landing->LandingStarted(match.hamlet.mine->GetTransform()->Position());
    match.Kill(match.hamlet.mine, match.hamlet.other, ImpactDataId::EmberTouch);
    game.Step(0.2f);
    match.LookOverShoulder();
    EXPECT_EQ(match.hud->Child("Modules/Match/Clock/Frags")->FindComponent<Label>()->Text(), "1");
    ShootAtEachRatio("tour_last_alive_hud", [&] { game.Step(0.05f); });
    match.mode->HandleWin();
    game.Step(1);
    // With the only other mage killed, the title gives her first place.
    EXPECT_EQ(match.hud->Child("GameOver/Window/Title")->FindComponent<Label>()->Text(), "WIN#1");
    ShootAtEachRatio("tour_last_alive_result", [&] { game.Step(0.05f); });
}

// At the start each mode says under the call to fight what it is about, in its own words and in no other mode's.
TEST(ModeHudTour, EachModeOpensWithItsOwnCaption) {
    // The first entry spells out the tuple type and the braces after it take the same one. The
    // template names are plain C strings, which is why the path below starts from a std::string.
    for (const auto& [modeTemplate, preset, caption] :
         {std::tuple{"last_alive", 110, "Be the last one standing"},
          {"deathmatch", 120, "Each kill scores: be the first to the limit"},
          {"team_deathmatch", 121, "Each kill scores for your side"},
          {"team_deathmatch_zone", 122, "Each kill scores for your side"},
          {"capture_the_point", 123, "Hold the points: each second on them scores for your side"},
          {"king_of_the_hill", 124, "Hold the points: each second on them scores for your side"}}) {
        // Each mode gets its own game and match, so no HUD or score carries over; at the end of a
        // pass the match is destroyed before its game.
        TestGame game;
        ModeHud match(game, std::string("match/modes/") + modeTemplate, preset, false);
        ASSERT_TRUE(match.hamlet.ready) << modeTemplate;
        // Start is not used because its 3.5 seconds would run past the caption; the same two
        // events are raised here, followed by only half a second.
        const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
        const DateTime now{client ? client->ServerTimestamp() : 0};
        NetworkApi::OperationsHandlers::Room::onReady.InvokeEvent(now);
        NetworkApi::OperationsHandlers::Room::onStartGame.InvokeEvent(now);
        game.Step(0.5f);
        // Gathers every enabled caption under a FightCaption parent, in whichever module it sits.
        // Comparing the whole list makes the test fail on a missing caption as well as on a second
        // one from another mode.
        std::vector<std::string> shown;
        for (const Ref<Label>& label : match.hud->FindAllInChildren<Label>())
            if (label->Host()->Name() == "Caption" && label->Host()->Parent()->Name() == "FightCaption" &&
                label->IsEnabled())
                shown.push_back(label->Text());
        EXPECT_EQ(shown, std::vector<std::string>{caption}) << modeTemplate;
        if (preset == 122) {
            match.LookOverShoulder();
            Screenshot().Save("tour_team_zone_start");
        }
    }
}

// The two-side modes without the valley's three points: each is played to the blue side's win, whose board the tour
// keeps; the ring's mode is also seen while it is fought.
TEST(ModeHudTour, EachTwoSideModeEndsOnItsBoard) {
    // The third value goes into the picture's name, so team_deathmatch_zone is saved as
    // "tour_team_zone_result".
    for (const auto& [modeTemplate, preset, name] : {std::tuple{"team_deathmatch", 121, "team_deathmatch"},
                                                     {"team_deathmatch_zone", 122, "team_zone"},
                                                     {"king_of_the_hill", 124, "hill"}}) {
        TestGame game;
        ModeHud match(game, std::string("match/modes/") + modeTemplate, preset, false);
        ASSERT_TRUE(match.hamlet.ready) << name;
        match.hamlet.mine->nickName = "Ayla";
        match.hamlet.other->nickName = "Brann";
        match.TwoSides();
        match.Start();
        const Ref<CommonSquadStatistic> squads = BattleManager::instance->commonSquadStatistic;
        squads->Find(match.blue->Id())->AddPoints(12);
        squads->Find(match.red->Id())->AddPoints(7);
        match.Kill(match.hamlet.mine, match.hamlet.other, ImpactDataId::EmberTouch);
        game.Step(0.2f);
        match.LookOverShoulder();
        if (preset == 122) {
            // As the master client would place it.
            const Ref<StaticDamageZoneSpawner> spawner = match.mode->FindComponent<StaticDamageZoneSpawner>();
            const auto [ok, rings] =
                PatternParser::ParseStaticZonePresetsParameters(spawner->damageZoneParameters.value);
            // Both parts are needed: the parse must succeed, and the first preset is read from the
            // map just below, which an empty map does not have.
            ASSERT_TRUE(ok && !rings.empty());
            const StaticDamageZoneData& ring = rings.begin()->second;
            // The ring is built from the first preset's own figures and the first of its
            // positions, so the test follows the template's settings.
            spawner->HandleSpawnDamageZone({ring.diameter, ring.damage, ring.tossForce, ring.positions.front()});
            game.Step(0.2f);
            EXPECT_TRUE(SceneObject::Find("StaticDamageZone")) << "the ring stands";
            ShootAtEachRatio("tour_team_zone_hud", [&] { game.Step(0.05f); });
            // The big map rings the valley where the wall stands.
            const Ref<MapsController> maps = match.hud->Child("Maps")->FindComponent<MapsController>();
            maps->SwitchMap(true);
            game.Step(0.3f);
            EXPECT_TRUE(maps->hugemapDamageAreaImage->IsEnabled());
            Screenshot().Save("tour_team_zone_map");
            // The big map is put away again before the win, so that it does not cover the board.
            maps->SwitchMap(false);
            game.Step(0.3f);
        }
        match.mode->HandleWin();
        // Six seconds in one go pass over the banner to the board, the same total as the one and
        // five of the point match.
        game.Step(6);
        ShootAtEachRatio(fmt::format("tour_{}_result", name), [&] { game.Step(0.05f); });
    }
}

} // namespace
} // namespace Torvane
