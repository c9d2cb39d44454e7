/*
 * Checks the HUD's minimap, big map, compass, zone countdown and landing map, on small hand-built
 * interfaces or the shipped ones, with distances chosen so that the expected picture units are
 * easy to work out. Where a map size is needed, it goes into the selected preset before the
 * interface is spawned, and the tests of the maps and the compass register the local player before
 * that too. Zones and landing requests come in through a game mode that is initialized by hand.
 * Results are read at once, after a direct call of UpdateComponent or after a step of the world.
 */
#include "engine/core/Format.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "items/chests/Airdrop.h"
#include "items/chests/Chest.h"
#include "match/MatchFixture.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "match/zone/DynamicDamageZone.h"
#include "net/replication/session/InstanceServerClient.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "ui/hud/maps/Compass.h"
#include "ui/hud/maps/LandingMapUi.h"
#include "ui/hud/maps/MapsController.h"
#include "ui/hud/maps/PopUpElement.h"
#include "ui/hud/squads/SquadMarks.h"
#include "ui/hud/timers/ZoneTimers.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Both maps of the HUD over a map of 500 metres whose minimap picture is 250 units wide and big map 1000, with this
// peer's player at the origin.
struct Maps : MatchFixture, testing::Test {
    Maps() {
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        // With 500 metres to the map, the minimap has 250 / 500 = 0.5 units per metre and the big
        // map 1000 / 500 = 2. The expected positions in this fixture's tests follow from these two
        // factors.
        GameManager::instance->gameModePresetSelector->SelectedGameModePreset()->mapInfo.mapSize.x = 500;
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
        Registry()->RegisterLocalPlayer(player);
        // The strings given to the components are paths from the object that holds them:
        // "Mini/Player" goes down to a child, while ".." leads the main map's controller up to the
        // MapsController on its parent.
        maps = game.Spawn(R"({"components": {"UiRect": {}, "Canvas": {},
            "MapsController": {"miniMap": "Mini", "mapPlayer": "Mini/Player", "hugeMap": "Main/Picture",
                               "hugeMapPlayer": "Main/Picture/Player", "mainMapController": "Main",
                               "hugemapDamageAreaImage": "Main/Picture/Zone", "hugemapSaveAreaImage": "Main/Picture/Safe"}},
          "children": {
            "Mini": {"components": {"UiRect": {"size": [250, 250]}},
                     "children": {"Player": {"components": {"UiRect": {"size": 10}, "Image": {}}}}},
            "Main": {"components": {"UiRect": {}, "Canvas": {}, "MainMapController": {"mapsController": "..", "mapCanvas": ":Canvas",
                                                                                     "mapRectTransform": "Picture"}},
                     "children": {"Picture": {"components": {"UiRect": {"size": [1000, 1000]}},
                       "children": {"Player": {"components": {"UiRect": {"size": 10}, "Image": {}}},
                                    "Zone": {"components": {"UiRect": {"size": 10}, "Image": {}}},
                                    "Safe": {"components": {"UiRect": {"size": 10}, "Image": {}}}}}}}}})")
                   ->FindComponent<MapsController>();
    }

    // Updates the maps controller alone, so that a test sees its result without the rest of the
    // world moving on.
    void Frame() { maps->UpdateComponent(); }

    Ref<PlayerController> player;
    Ref<MapsController> maps;
};

TEST_F(Maps, WorldPointsLandAtTheirPlaceOnBothPicturesAndThePlayerMarkersTurnWithIt) {
    // Both pictures have their origin in the middle: (100, -50) metres becomes (50, -25) at 0.5
    // units per metre and (200, -100) at 2.
    EXPECT_EQ(maps->WorldToMiniMapPosition({100, -50}), Vector2(50, -25));
    EXPECT_EQ(maps->WorldToMainMapPosition({100, -50}), Vector2(200, -100));
    EXPECT_EQ(maps->WorldToMiniMapPosition({250, 0}), Vector2(125, 0)) << "the map's edge is the picture's";
    // The map's second coordinate is the world's z, not its height y, so this pose is the same map
    // point as above.
    player->GetTransform()->SetPose({100, 0, -50}, Euler(0, 90, 0));
    Frame();
    EXPECT_EQ(maps->mapPlayer->AnchoredPosition(), Vector2(50, -25));
    EXPECT_EQ(maps->hugeMapPlayer->AnchoredPosition(), Vector2(200, -100));
    // A heading grows clockwise and a rotation about z counter-clockwise, so a yaw of 90 becomes
    // -90, which reads back as 270.
    EXPECT_NEAR(maps->mapPlayer->GetTransform()->LocalEulerAngles().z, 270, 0.01f) << "turned by -90";
    // The same heading gives the big map's marker a z of 0, a quarter turn away from the
    // minimap's, so one rotation can't be used for both markers.
    EXPECT_NEAR(maps->hugeMapPlayer->GetTransform()->LocalEulerAngles().z, 0, 0.01f);
}

TEST_F(Maps, TheBigMapOpensAndClosesAndDrawsBothCirclesOfAShrinkingZone) {
    const Ref<MainMapController> main = maps->mainMapController;
    // SwitchMap turns the present state round, so the map is closed first to give the two calls a
    // known start.
    main->Enable(false);
    maps->SwitchMap();
    EXPECT_TRUE(main->IsEnabled());
    maps->SwitchMap();
    EXPECT_FALSE(main->IsEnabled());

    EXPECT_FALSE(maps->hugemapDamageAreaImage->IsEnabled()) << "no zone yet";
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    mode->OnNetworkObjectInitialize();
    const Ref<DynamicDamageZoneSpawner> spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
    // The first zone lies at (20, 10) with a size of 200 and the second at (40, 0) with a size of
    // 100. Handing them over shows both circles at once, while their sizes and places are checked
    // only after an update.
    spawner->HandleSpawnDamageZone(
        {{0, {20, 10}, 200, 10, 20, {}}, {1, {40, 0}, 100, 30, 40, {}}},
        {DynamicZoneStageParameters{200, 10, 10, -1, 1, 0, 0}, DynamicZoneStageParameters{100, 10, 10, -1, 1, 0, 0}});
    EXPECT_TRUE(maps->hugemapDamageAreaImage->IsEnabled());
    EXPECT_TRUE(maps->hugemapSaveAreaImage->IsEnabled());
    Frame();
    // The zone's 200 is taken as its width, not its radius: 200 metres at 2 units per metre are
    // 400 units. The centre (20, 10) goes to (40, 20) in the same way.
    EXPECT_EQ(maps->hugemapDamageAreaImage->GetRect()->Size(), Vector2(400));
    EXPECT_EQ(maps->hugemapDamageAreaImage->GetRect()->AnchoredPosition(), Vector2(40, 20));
    // The other circle has the first zone's size as well at this point; the second zone's 100
    // would give 200.
    EXPECT_EQ(maps->hugemapSaveAreaImage->GetRect()->Size(), Vector2(400));
}

// A squad mate's mark stands on the big map in his colour while it is set, kept whole inside the map however far
// away it lies, and turns transparent at once when it is cleared.
TEST_F(Maps, ASquadMarkStandsInsideTheBigMapInItsMatesColourWhileItIsSet) {
    const Ref<SquadMarksMainMapUiController> marks = game.Spawn(R"({"components": {"UiRect": {"size": [1000, 1000]},
            "SquadMarksMainMapUiController": {"markTemplate": "@ui/hud/maps/main_map_mark"}}})")
                                                         ->FindComponent<SquadMarksMainMapUiController>();
    marks->mapController = maps->mainMapController;
    const Ref<PlayerController> mate = AddPlayer();
    const Ref<Squad> squad = BattleManager::instance->squadManager->InternalCreateSquad(true);
    // The mate is in the squad before the local player joins, so the marks also have to take in
    // members who were there already.
    squad->AddMember(mate->squadMember);
    squad->AddMember(player->squadMember);
    ASSERT_TRUE(marks->LocalMark());
    ASSERT_EQ(marks->RemoteMarks().size(), 1u);
    const Ref<SquadMemberMarkMainMapUiController> mark =
        marks->RemoteMarks()[0].As<SquadMemberMarkMainMapUiController>();
    ASSERT_TRUE(mark && mark->GetSquadMember() == mate->squadMember);
    EXPECT_EQ(mark->targetGraphic->Fade().a, 0) << "no mark yet";

    const Ref<UiRect> image = mark->targetGraphic->GetRect();
    // The mark's centre is held half its own width from the edge: 500 - 20 = 480. The second point
    // would lie at (4000, -4000) and is cut on both axes; in the third only x is cut, as z gives
    // 240 * 2 = 480, just on the limit.
    for (const auto& [world, onMap] : {std::pair{Vector3(100, 0, -50), Vector2(200, -100)},
                                       {Vector3(2000, 0, -2000), Vector2(480, -480)},
                                       {Vector3(-2000, 0, 240), Vector2(-480, 480)}}) {
        mate->squadMember->SetMark(true, world);
        game.Step(0.1f);
        EXPECT_EQ(image->AnchoredPosition(), onMap) << "the 40-unit mark stays whole inside the map";
        EXPECT_EQ(mark->targetGraphic->Fade(), mate->squadMember->PlayerColor().WithAlpha(1));
    }
    mate->squadMember->SetMark(false, {});
    game.Step(0.1f);
    EXPECT_EQ(mark->targetGraphic->Fade().a, 0);
    // The mark goes with the member, even though it was already cleared and transparent.
    squad->RemoveMember(mate->squadMember);
    EXPECT_TRUE(marks->RemoteMarks().empty());
}

TEST_F(Maps, EachAirdropIsRingedOnBothMapsUntilItsChestOpensAndWaitsForItsChest) {
    maps->circle = Load<AirdropZone>("ui/hud/maps/airdrop_zone");
    maps->miniMapAirdropPointer = Load<MiniMapAirdropPointer>("ui/hud/maps/airdrop_pointer");
    // Looks only at the direct children of the map's object, which is where the rings are expected
    // to be put.
    const auto ringsOn = [](const Ref<UiRect>& map) {
        std::vector<Ref<AirdropZone>> rings;
        for (const Ref<SceneObject>& child : map->Host()->Children())
            if (const Ref<AirdropZone> ring = child->FindComponent<AirdropZone>()) rings.push_back(ring);
        return rings;
    };
    const Ref<ChestManager> chests = ChestManager::Current();
    const Ref<Chest> crate = Load<Chest>("items/chests/airdrop_chest");
    // The crate hangs 250 metres up, but its x and z are those of the ring requested for it; the
    // two are tied together by the instance id, not by their place.
    const Ref<Chest> first = chests->SpawnChest(crate, {100, 250, -50}, {});
    maps->SpawnAidropZone({100, -50}, 20, first->instanceId);
    // No chest has this id, so the request stays undrawn to the end of the test. The later counts
    // of two rings and then one would be off if it were drawn.
    maps->SpawnAidropZone({-80, 40}, 20, 12345);
    game.Step(0.1f);
    ASSERT_EQ(ringsOn(maps->hugeMap).size(), 1u) << "the second waits for a chest that is not here yet";
    ASSERT_EQ(ringsOn(maps->miniMap).size(), 1u);
    const Ref<AirdropZone> big = ringsOn(maps->hugeMap)[0], mini = ringsOn(maps->miniMap)[0];
    EXPECT_EQ(big->rectTransform->AnchoredPosition(), Vector2(200, -100));
    EXPECT_EQ(mini->rectTransform->AnchoredPosition(), Vector2(50, -25));
    // A radius of 20 metres is 40 across, and at 2 units per metre that makes 80.
    EXPECT_EQ(big->FinalDiametr(), 80);
    EXPECT_EQ(big->image->color, Color(1, 0, 0, 1));
    EXPECT_GT(big->rectTransform->Width(), 0) << "it grows";

    const Ref<Chest> second = chests->SpawnChest(crate, {-80, 250, 40}, {});
    // The same place as the waiting request, but with the id of a chest that exists, so this one
    // is drawn.
    maps->SpawnAidropZone({-80, 40}, 20, second->instanceId);
    game.Step(0.1f);
    EXPECT_EQ(ringsOn(maps->hugeMap).size(), 2u);
    first->OnOpen(first);
    game.Step(0.1f);
    ASSERT_EQ(ringsOn(maps->hugeMap).size(), 1u) << "opening a crate takes exactly its rings";
    EXPECT_EQ(ringsOn(maps->miniMap).size(), 1u);
    // The ring that is left has to belong to the second chest; the count alone would also pass if
    // the wrong ring had gone.
    EXPECT_EQ(ringsOn(maps->hugeMap)[0]->GetAirdrop()->chest, second);
}

// A circle starts at its starting size and first grows on the next frame; it grows toward twice its final radius,
// stays its time from the start, then shrinks away and is gone a second later, telling of it as it starts to shrink.
TEST_F(Maps, APopUpCircleStartsAtItsSizeGrowsStaysAndShrinksAway) {
    const Ref<PopUpElement> circle =
        game.Spawn(R"({"components": {"UiRect": {}, "Image": {}, "PopUpElement": {}}})")->FindComponent<PopUpElement>();
    bool told = false;
    circle->Destroyed.Add(circle, [&](Ref<PopUpElement>) { told = true; });
    // The arguments are the starting size, the final radius and the time in seconds that the
    // circle stays.
    circle->Init(10, 40.7f, 2);
    EXPECT_EQ(circle->rectTransform->Size(), Vector2(10));
    // The radius loses its fraction before it is doubled: 40.7 becomes 40 and then 80. Doubling
    // first would give 81.4.
    EXPECT_EQ(circle->FinalDiametr(), 80);
    game.Step(0.1f);
    const float grown = circle->rectTransform->Width();
    EXPECT_GT(grown, 10);
    EXPECT_LT(grown, 80);
    // 0.1 + 1.8 = 1.9 seconds, just short of the circle's 2, so it is still growing and has told
    // no one. The 0.3 seconds that follow take it to 2.2 and into its shrinking.
    game.Step(1.8f);
    EXPECT_FALSE(told);
    EXPECT_GT(circle->rectTransform->Width(), grown);
    game.Step(0.3f);
    EXPECT_TRUE(told);
    // Taken while the circle still exists. At 3.3 seconds, past the 2 of its stay and the one of
    // its shrinking, the reference tests false because its object is gone.
    const Ref<SceneObject> host = circle->Host();
    game.Step(1.1f);
    EXPECT_FALSE(host);
}

// The shipped strip, with nothing but the frames to drive it.
TEST(Compass, TheHudsCompassTurnsWithThePlayerFrameByFrame) {
    MatchFixture match;
    const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    // Registered before the compass is made, which then has a player to follow from its first
    // frame.
    BattleManager::instance->playerManager->RegisterLocalPlayer(player);
    const Ref<SceneObject> canvas = match.game.Spawn(R"({"components": {"UiRect": {}, "Canvas": {}}})");
    const Ref<SceneObject> compass = Instantiate(Load<SceneObject>("ui/hud/maps/compass"), canvas);
    const Ref<Label> heading = compass->FindComponent<CompassBar>()->cursorText;
    ASSERT_TRUE(heading);
    // The mage turns on by himself within the frame, a little.
    for (const float yaw : {90.f, 200.f}) {
        player->GetTransform()->SetRotation(Euler(0, yaw, 0));
        match.game.Step(Time::FixedStep);
        // A text that is no number becomes -1000 and fails against both headings. The headings are
        // 110 degrees apart, so the wide tolerance doesn't let a compass stuck at the first pass
        // for the second.
        EXPECT_NEAR(ParseInt(heading->Text()).value_or(-1000), yaw, 30) << heading->Text();
    }
}

TEST(Compass, TheStripSlidesWithTheHeadingAndMarkersSitAtTheirBearingAndShrinkWithDistance) {
    MatchFixture match;
    const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    BattleManager::instance->playerManager->RegisterLocalPlayer(player);
    const Ref<SceneObject> compass =
        match.game.Spawn(R"({"components": {"UiRect": {}, "Canvas": {}, "ComponentsUpdater": {},
        "CompassBar": {"cursorText": "Value", "horizontalGroup": "Strip", "indicatorsParentLowPriority": "Window"},
        "CompassManager": {"compassIndicatorPref": "@ui/hud/maps/compass_indicator"}},
      "children": {"Value": {"components": {"UiRect": {}, "Label": {}}},
                   "Strip": {"components": {"UiRect": {"size": [10, 10]}}},
                   "Window": {"components": {"UiRect": {"size": [600, 60]}}}}})");
    const Ref<CompassBar> bar = compass->FindComponent<CompassBar>();
    const Ref<Label> heading = compass->Child("Value")->FindComponent<Label>();
    // The strip moves 428 / 90 = 4.756 units to the left for each degree. At 359.6 degrees the
    // text is rounded to 360, without going back to 0, while the strip uses the exact heading:
    // 359.6 * 4.756 = 1710.1, where 360 would give 1712.
    for (const auto& [yaw, text, strip] :
         {std::tuple{0.f, "0", 0.f}, {90.f, "90", -428.f}, {359.6f, "360", -1710.1f}}) {
        player->GetTransform()->SetRotation(Euler(0, yaw, 0));
        bar->UpdateComponent();
        EXPECT_EQ(heading->Text(), text) << yaw;
        EXPECT_NEAR(bar->horizontalGroup->AnchoredPosition().x, strip, 0.1f) << yaw;
    }

    // The heading goes back to 0, so that the bearings of the markers below can be read straight
    // from their x and z.
    player->GetTransform()->SetRotation(Quaternion());
    const Ref<CompassManager> manager = compass->FindComponent<CompassManager>();
    // A marker sits 300 / 90 = 3.33 units from the middle for each degree of bearing, with the
    // right side positive: 90 degrees to the left give -300, and straight behind gives +600, not
    // -600. The size is full at 5 metres and half at 20, 30 and 40; at the range of 50 the marker
    // is hidden.
    const struct {
        Vector3 at;
        float x, scale;
        bool shown;
    } markers[] = {{{5, 0, 0}, 300, 1, true},
                   {{0, 0, 20}, 0, 0.5f, true},
                   {{-40, 0, 0}, -300, 0.5f, true},
                   {{0, 0, 50}, 0, 0, false},
                   {{0, 0, -30}, 600, 0.5f, true}};
    for (const auto& [at, x, scale, shown] : markers) {
        // Each marker gets 3 seconds to live and a range of 50 metres. With the flag false, whose
        // sound it is doesn't matter, so the id is left at 0.
        const Ref<CompassIndicator> marker =
            manager->CreateIndicator(at, CompassIndicatorType::Explosion, 3, 50, false, 0, {});
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->IsShown(), shown) << ToString(at);
        EXPECT_NEAR(marker->ResultPosition().x, x, 0.01f) << ToString(at);
        // A hidden marker still has to have its position, but its scale is left open.
        if (shown) {
            EXPECT_NEAR(marker->GetTransform()->LocalScale().x, scale, 0.001f) << ToString(at);
        }
    }
    EXPECT_FALSE(manager->CreateIndicator(Vector3(), CompassIndicatorType::Cast, 3, 50, true, player->NetId(), {}))
        << "the local player's own sounds are left out when asked";
    match.game.Step(2.9f);
    // The marker that is out of range is one of the five: being hidden doesn't take it off the
    // list, only its age does.
    EXPECT_EQ(manager->Indicators().size(), 5u);
    match.game.Step(0.2f);
    EXPECT_TRUE(manager->Indicators().empty()) << "a marker of 3 s goes on the first frame at or after its age";
}

TEST(ZoneTime, TheCountdownWaitsInCyanAndClosesInGreenAndNeverGoesBelowZero) {
    MatchFixture match;
    match.game.Spawn(R"({"components": {"SpawnPoint": {}}})");
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    mode->OnNetworkObjectInitialize();
    const Ref<DynamicDamageZoneSpawner> spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
    const Ref<DynamicDamageZoneTimeUi> time =
        match.game
            .Spawn(R"({"components": {"UiRect": {}, "Canvas": {}, "DynamicDamageZoneTimeUi": {"timeText": "T"}},
                              "children": {"T": {"components": {"UiRect": {}, "Label": {}}}}})")
            ->FindComponent<DynamicDamageZoneTimeUi>();
    match.game.Step(0.02f);
    const Ref<Canvas> panel = time->FindComponent<Canvas>();
    // Updated by hand without a zone, to see that the panel is closed by the update itself.
    time->UpdateComponent();
    EXPECT_FALSE(panel->IsEnabled()) << "no empty panel before there is a zone";
    // The zone waits until second 100 and closes until second 130; the countdown runs to the first
    // of these and then to the second.
    spawner->HandleSpawnDamageZone({{0, {0, 0}, 200, 100, 130, {}}}, {DynamicZoneStageParameters{200, 100, 30, -1, 1}});
    const Ref<Label> text = time->timeText;
    // Puts the game `seconds` past its start by moving the start back instead of letting time
    // pass. Times are in ticks of 100 nanoseconds, 1e7 to the second. Without a session the clock
    // counts as 0 and the start becomes negative, which leaves the difference the same.
    const auto at = [&](float seconds) {
        const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
        mode->IsGameStarted = true;
        mode->GameSessionStartTime = (session ? session->ServerTimestamp() : 0) - int64_t(seconds * 1e7);
        time->UpdateComponent();
    };
    at(4.6f);
    EXPECT_TRUE(panel->IsEnabled());
    // 100 - 4.6 = 95.4 seconds are left, and the fraction is dropped: 1 minute and 35 seconds.
    EXPECT_EQ(text->Text(), "01:35");
    EXPECT_EQ(text->color, Color(0, 1, 1, 1));
    at(122);
    // Past second 100 the target is the end of the closing: 130 - 122 = 8.
    EXPECT_EQ(text->Text(), "00:08");
    EXPECT_EQ(text->color, Color(0, 1, 0, 1));
    // 70 seconds after the zone has closed, where the plain difference would be negative.
    at(200);
    EXPECT_EQ(text->Text(), "00:00");
    // 3720 seconds are 1 hour and 2 minutes, of which only the minutes and seconds are written.
    time->UpdateTime(TimeSpan(int64_t(3720e7)));
    EXPECT_EQ(text->Text(), "02:00") << "an hour is left out";
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

// The landing map of a 500-metre map over a picture 1000 units wide, linked to the battle royale's landing.
TEST(LandingMap, OnlyATapInsideTheZoneChoosesAndASecondTapWaitsForTheNextRequest) {
    MatchFixture match;
    match.game.Spawn(R"({"components": {"SpawnPoint": {}}})");
    // A reference, so the size and the picture set here change the selected preset itself, which
    // the landing map takes them from.
    MapInfo& played = GameManager::instance->gameModePresetSelector->SelectedGameModePreset()->mapInfo;
    played.mapSize.x = 500;
    played.mapSprite = Load<Texture>("maps/Mobile5x5/land_picture");
    const Ref<LandingMapUi> map = match.game
                                      .Spawn(R"({"components": {"UiRect": {}, "Canvas": {},
        "LandingMapUi": {"targetCanvas": ":Canvas", "mapRectTransform": "Picture", "zoneCircleImage": "Picture/Zone"}},
      "children": {"Picture": {"components": {"UiRect": {"size": [1000, 1000]}, "Image": {}},
                               "children": {"Zone": {"components": {"UiRect": {"size": 10}, "Image": {}}}}}}})")
                                      ->FindComponent<LandingMapUi>();
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    mode->OnNetworkObjectInitialize();
    match.game.Step(0.1f);
    const Ref<LandingController> landing = mode->FindComponent<LandingController>();
    const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    EXPECT_FALSE(map->targetCanvas->IsEnabled());
    EXPECT_EQ(map->mapRectTransform->Host()->FindComponent<Image>()->sprite, played.mapSprite)
        << "the picture is of the map played";
    landing->QueryLanding(player, {50, 0}, 30, 5);
    EXPECT_TRUE(map->targetCanvas->IsEnabled());
    // Here the 30 is a radius, so it is doubled before the picture's scale is applied: 30 * 2 * 2
    // = 120.
    EXPECT_EQ(map->zoneCircleImage->GetRect()->Size(), Vector2(120)) << "30 metres of radius on a 2:1 picture";
    EXPECT_EQ(map->zoneCircleImage->GetRect()->AnchoredPosition(), Vector2(100, 0));

    const Rect picture = map->mapRectTransform->ScreenRect();
    // Takes a point in the picture's own units from its centre and turns it into screen pixels,
    // where the picture may be drawn at another width than 1000. The click goes straight to the
    // map, past any finding of what lies under the pointer.
    const auto tapAt = [&](Vector2 mapPoint) {
        PointerEvent tap;
        tap.position = picture.Center() + mapPoint * (picture.width / 1000);
        map->OnPointerClick(tap);
    };
    // The zone's centre is at (100, 0) with a radius of 60 units, so the middle of the picture is
    // 100 away and outside. Such a tap is logged and uses nothing up: the player may tap again and
    // the countdown runs on.
    tapAt({0, 0});
    EXPECT_EQ(CountLogged("[LandingMapUi] chosen landing position is outside of zone circle!"), 1);
    EXPECT_TRUE(map->IsAllowedToClick());
    EXPECT_GT(landing->LandingStartTimeLeft(), 0);
    // 59 units from the zone's centre, one inside its radius of 60.
    tapAt({100, 59});
    EXPECT_FALSE(map->IsAllowedToClick());
    EXPECT_EQ(landing->LandingStartTimeLeft(), 0) << "a tap on the circle's edge stops the countdown";
    tapAt({100, 0});
    EXPECT_EQ(map->SpawnedElements().size(), 0u) << "no ping without its template, and no second tap";
    landing->QueryLanding(player, {50, 0}, 30, 5);
    EXPECT_TRUE(map->IsAllowedToClick()) << "a new request opens the map afresh";
}

// The shipped landing map over a map of 500 metres, drawn whole: a first zone a little wider than the map rings it
// inside the picture, and nothing of the ring shows on the frame around it nor beyond.
TEST(LandingMap, TheZonesRingIsCutAtThePicturesEdge) {
    MatchFixture match;
    OpenGraphics({1280, 720});
    match.game.Spawn(R"({"components": {"SpawnPoint": {}}})");
    GameManager::instance->gameModePresetSelector->SelectedGameModePreset()->mapInfo.mapSize.x = 500;
    // Inactive objects are searched too, so the landing map is found even if it is switched off
    // before a request.
    const Ref<LandingMapUi> map =
        Instantiate(Load<SceneObject>("ui/hud/maps/maps"))->FindInChildren<LandingMapUi>(Inactive::Include);
    ASSERT_TRUE(map);
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    mode->OnNetworkObjectInitialize();
    match.game.Step(0.1f);
    const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    // The ring's line, at 121 of 128 of its half size, falls 10 units past the picture's edge of 450.
    const float ringHalf = 460.f * 128 / 121;
    // The landing takes metres, so the ring's half size in picture units is converted back first.
    // 460 * 128 / 121 is about 486.6 units, which puts the ring's line at 460.
    mode->FindComponent<LandingController>()->QueryLanding(player, {0, 0}, map->ToWorldUnits(ringHalf), 5);
    match.game.Step(0.1f);
    const Screenshot shot;
    shot.Save("landing_map_wide_zone");

    const Rect picture = map->mapRectTransform->ScreenRect();
    // Screen pixels per picture unit, so that the points below can be given in the units in which
    // the picture's edge is at 450.
    const float perUnit = picture.width / map->mapRectTransform->Width();
    const auto at = [&](float fromCentre) { return picture.Center() + Vector2(fromCentre * perUnit, 0); };
    const Color violet = *ParseColor("#B571FF");
    // 5 units inside the left edge. Without this check the ones below would also pass if no ring
    // were drawn at all.
    EXPECT_THAT(shot.At(at(-445)), LooksLike(violet, 0.1f)) << "inside the picture the ring shows";
    // 10 units past the edge on both sides, where the ring's line would run, and 28 past it on the
    // left. The wider tolerance makes these checks stricter, as even a rough likeness to the
    // ring's colour fails them.
    for (const float outside : {-460.f, 460.f, -478.f})
        EXPECT_THAT(shot.At(at(outside)), testing::Not(LooksLike(violet, 0.25f))) << outside;
}

} // namespace
} // namespace Torvane
