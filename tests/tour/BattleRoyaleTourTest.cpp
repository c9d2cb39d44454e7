#include "actors/aim/AimControllers.h"
#include "actors/input/InputManager.h"
#include "actors/movement/Movement.h"
#include "actors/player/PlayerController.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/UiRect.h"
#include "items/chests/Airdrop.h"
#include "items/chests/Chest.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "support/HamletPair.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/maps/MapsController.h"
#include "ui/hud/maps/PopUpElement.h"
#include "vfx/biomes/BiomManager.h"
#include "vfx/filters/DamageZoneFilter.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Seconds of the match as the zone reads them, set by hand: there is no server clock here.
void SetMatchTime(const Ref<GameMode>& mode, float seconds) {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    mode->IsGameStarted = true;
    mode->GameSessionStartTime = (session ? session->ServerTimestamp() : 0) - int64_t(seconds * 1e7);
}

// This peer's mage and another in Hearthvale village waiting for the drop, with the battle royale's mode, its zone
// and the HUD, as a player sees them from the village to the ground again.
TEST(BattleRoyaleTour, FromTheVillageThroughTheLandingMapAndTheDiveToTheClosingZone) {
    TestGame game;
    game.Hub().gameModePresetSelector->SwitchGameModePreset(0);
    OpenGraphics({1280, 720});
    Instantiate(Load<SceneObject>("shell/battle_hub"));
    Instantiate(Load<SceneObject>("shell/match"));
    Instantiate(Load<SceneObject>("maps/BigMap/land"));
    Instantiate(Load<SceneObject>("maps/BigMap/biomes"));
    game.Spawn(R"({"position": [0, 7, -16], "components": {"SpawnPoint": {}}})");
    const Ref<Camera> camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(0, 30, -40), Quaternion());
    const Ref<PlayerController> mine = HamletPair::Add({0, 7, -16}, Quaternion(), 2001);
    const Ref<PlayerController> other = HamletPair::Add({3, 7, -10}, Euler(0, 200, 0), 2002);
    ASSERT_TRUE(game.StepUntil([&] {
        return mine->IsSkinLoaded() && other->IsSkinLoaded() && mine->FindComponent<Movement>()->IsGrounded();
    }));
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    const Ref<DynamicDamageZoneSpawner> spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
    spawner->damageZoneParameters.value = DynamicDamageZoneSpawner::DefaultParameters;
    mode->OnNetworkObjectInitialize();
    // The zone as the master client computes and sends it.
    const auto parameters = spawner->ParseAndGetStagesParameters(2);
    spawner->HandleSpawnDamageZone(spawner->CalculateDynamicDamageZoneStages({-60, 140}, parameters), parameters);
    // As this peer sees its own player, with the HUD that its player's UI controller makes for it.
    const Ref<PlayerManager> registry = BattleManager::instance->playerManager;
    registry->UnRegisterPlayer(mine->Actor());
    registry->RegisterLocalPlayer(mine);
    // Its plates are put away, as the game puts away those over its own player.
    mine->Host()->Child("Labels")->SetActive(false);
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    const Ref<PlayerUI> playerUi = hud->FindComponent<PlayerUI>();
    playerUi->Init(mine);
    InputManager::SwitchLayer(InputLayerId::Battle);
    const Ref<CameraManager> cameras = GameManager::instance->cameraManager;
    cameras->SwitchCamera(mine->cameraSnapGroup->CurrentSnapPoint());
    UiDriver ui;
    ui.Frames(30);
    ASSERT_TRUE(ui.Sees("MiniMap/Frame/Picture/Player"));
    EXPECT_FALSE(ui.Sees("BigMap/Window/Picture")) << "the big map waits to be opened";
    ShootAtEachRatio("tour_br_warmup", [&] { ui.Frames(2); });

    // Before the drop the two form a squad in the squad panel: each has the other's name and health.
    ui.Tap("Squads/Panel/Open");
    mine->nickName = "Ayla";
    // A mate joins under the name he picked.
    other->nickName = "Rook";
    const Ref<Squad> squad = BattleManager::instance->squadManager->InternalCreateSquad(true);
    squad->AddMember(mine->squadMember);
    squad->AddMember(other->squadMember);
    ui.Frames(5);
    ASSERT_TRUE(ui.Sees("Squads/Panel/Body/List/Create"));
    EXPECT_EQ(hud->Child("Squads/Mates")->ChildCount(), 1u) << "a container for the one mate";
    EXPECT_EQ(ui.TextOf("Squads/Mates/Name"), "Rook");
    Screenshot().Save("tour_br_squads");
    ui.Tap("Squads/Panel/Body/Close");
    ui.Frames(2);

    // The match starts: the landing map opens on the zone with its countdown, and a tap picks a point in it.
    // As the room tells every peer: the start is set, and then the match begins.
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    const DateTime now{session ? session->ServerTimestamp() : 0};
    OperationsHandlers::Room::onReady.InvokeEvent(now);
    OperationsHandlers::Room::onStartGame.InvokeEvent(now);
    ASSERT_TRUE(BattleManager::instance->gameModeManager->onGameStarted.IsEventCaused());
    ui.Frames(10);
    ASSERT_TRUE(ui.Sees("Landing/Window/Picture"));
    EXPECT_FALSE(ui.Sees("Squads/Panel/Open")) << "the squads are formed by the start";
    EXPECT_EQ(ui.TextOf("Landing/Countdown/Seconds"), "20");
    Screenshot().Save("tour_br_landing_map");
    const Ref<LandingController> landing = mode->FindComponent<LandingController>();
    const Vector2 target(-120, 160);
    const Vector2 share = Vector2(0.5f) + target / 1200.f;
    ui.TapAt(ui.PointOn("Landing/Window/Picture", share));
    ui.Frames(40);
    EXPECT_EQ(landing->LandingStartTimeLeft(), 0) << "a tap stops the countdown";
    Screenshot().Save("tour_br_landing_cross");
    ASSERT_TRUE(game.StepUntil([&] { return landing->IsFalling(); }, 5));
    EXPECT_FALSE(ui.Sees("Landing/Window/Picture")) << "the landing map closes for the dive";
    game.Step(4);
    const Vector3 diving = mine->GetTransform()->Position();
    EXPECT_GT(diving.y, 60);
    EXPECT_LT(glm::length(Vector2(diving.x, diving.z) - target), 60);
    Screenshot().Save("tour_br_dive");
    ASSERT_TRUE(game.StepUntil([&] { return !landing->IsFalling(); }, 40));
    ui.Frames(30);
    Screenshot().Save("tour_br_landed");

    // A supply crate falls ahead under its parachute: the HUD tells it in red and rings it on both maps.
    const Vector3 ahead = camera->GetTransform()->Forward();
    const Vector3 dropAt = mine->GetTransform()->Position() + glm::normalize(Vector3(ahead.x, 0, ahead.z)) * 4.f;
    const Ref<ChestManager> chests = BattleManager::instance->chestManager;
    const Ref<Chest> crate =
        chests->SpawnChest(Load<Chest>("items/chests/airdrop_chest"), dropAt + Vector3(3, 2.5f, 0), {});
    ui.Frames(12);
    EXPECT_EQ(ui.TextOf("Feedback/InfoLine"), "Airdrop Started To Fall");
    Screenshot().Save("tour_br_airdrop");

    // A second crate falls where the zone will close; the big map shows the player, both circles of the zone and
    // both crates' rings.
    const Vector3 safe = spawner->SaveZoneCenterPosition();
    chests->SpawnChest(Load<Chest>("items/chests/airdrop_chest"), safe + Vector3(0, 250, 0), {});
    playerUi->mapsController->SwitchMap();
    ui.Frames(20);
    ASSERT_TRUE(ui.Sees("BigMap/Window/Picture/Zone"));
    ASSERT_TRUE(ui.Sees("BigMap/Window/Picture/Safe"));
    const auto rings = [&] {
        size_t count = 0;
        for (const Ref<SceneObject>& child : playerUi->mapsController->hugeMap->Host()->Children())
            if (child->FindComponent<AirdropZone>()) ++count;
        return count;
    };
    EXPECT_EQ(rings(), 2u);
    Screenshot().Save("tour_br_big_map");
    playerUi->mapsController->SwitchMap();

    // Landed, the crate shows open once someone has opened it, and leaves the maps. (Its loot, drawn from the room's
    // spells, needs a room: the battle royale's soak loots one.)
    const Ref<Airdrop> falling = crate->FindComponent<Airdrop>();
    ASSERT_TRUE(game.StepUntil([&] { return !falling->moving; }, 10));
    ui.Frames(10);
    Screenshot().Save("tour_br_crate_landed");
    chests->OpenChest(crate);
    ui.Frames(10);
    EXPECT_EQ(rings(), 1u) << "an opened crate leaves the maps";
    Screenshot().Save("tour_br_crate_open");

    // Half way through the second stage's shrinking, the violet wall stands across the island.
    SetMatchTime(mode, 245);
    game.Step(0.5f);
    EXPECT_NEAR(spawner->DamageZoneRadius() * 2, 500, 3);
    const Vector3 centre = spawner->DamageZoneCenterPosition();
    const float radius = spawner->DamageZoneRadius();
    cameras->ActivateFreeCamera();
    camera->GetTransform()->SetPose(centre + Vector3(0, 60, -radius - 120), Euler(14, 0, 0));
    ui.Frames(3);
    Screenshot().Save("tour_br_zone_wall");
    // Out in the zone the view keeps its own light: the wall stands over the island, and the timer counts the
    // stage down.
    game.Step(0.8f);
    const Ref<DamageZoneFilter> pulse = SceneObject::FindInScenes<DamageZoneFilter>();
    ASSERT_TRUE(pulse);
    EXPECT_FALSE(pulse->IsEnabled());
    Screenshot().Save("tour_br_zone_warning");

    // The island's places, as a player walking up to them sees them, each in its own light and air: the player
    // stands there a little longer than the change of look takes.
    const struct {
        const char* name;
        Vector3 eye;
        Vector3 angles;
        Biom biom;
    } places[] = {{"tour_br_ruins", {318, 8, 6}, {8, 35, 0}, Biom::Swampland},
                  {"tour_br_fort", {220, 24, -268}, {12, 135, 0}, Biom::DarkForest},
                  {"tour_br_grove", {-262, 10, -218}, {6, 220, 0}, Biom::Forest},
                  {"tour_br_quarry", {18, 9, -160}, {10, 145, 0}, Biom::Desert},
                  {"tour_br_frost_heights", {-10, 48, 330}, {4, 350, 0}, Biom::Mountains}};
    playerUi->SwitchUi(false);
    const Ref<BiomManager> bioms = BattleManager::instance->biomManger;
    ASSERT_TRUE(bioms);
    for (const auto& [name, eye, angles, biom] : places) {
        mine->GetTransform()->SetPosition({0, 8, -16});
        game.Step(0.3f);
        EXPECT_EQ(bioms->CurrentBiom(), Biom::Plains) << name;
        mine->GetTransform()->SetPosition(eye);
        game.Step(1.2f);
        EXPECT_EQ(bioms->CurrentBiom(), biom) << name;
        EXPECT_FALSE(bioms->IsChanging()) << name;
        camera->GetTransform()->SetPose(eye, Euler(angles));
        ui.Frames(3);
        Screenshot().Save(name);
    }
}

} // namespace
} // namespace Torvane
