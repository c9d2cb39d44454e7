#include "actors/aim/AimControllers.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Label.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/modals/ModalManager.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/library/SpellLibrary.h"
#include "support/HamletPair.h"
#include "support/Pictures.h"
#include "support/Relics.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/HudCamera.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/feedback/ImpactFeedback.h"
#include "ui/hud/indicators/PlayerIndicators.h"
#include "ui/hud/items/PassiveItemPanel.h"
#include "ui/hud/touch/Joysticks.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The local mage in the hamlet with the HUD over the world, its stick held by a thumb, at each of the screen's shapes.
TEST(HudTour, TheBattleHudLiesWithinTheThumbsReachAtEveryRatio) {
    TestGame game;
    const HamletPair hamlet(game);
    ASSERT_TRUE(hamlet.ready);
    const Ref<PlayerController> mine = hamlet.mine, other = hamlet.other;
    // As the player's UI controller makes it for this peer's own player.
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(mine);
    InputManager::SwitchLayer(InputLayerId::Battle);
    // As the room tells every peer: the start is set, and then the match begins, whose word of the start has gone by
    // the pictures, and with it the choosers of the wait.
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    const DateTime now{client ? client->ServerTimestamp() : 0};
    OperationsHandlers::Room::onReady.InvokeEvent(now);
    OperationsHandlers::Room::onStartGame.InvokeEvent(now);
    BattleManager::instance->gameModeManager->onPrepareForGameStart.InvokeEvent();
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();
    // The spells of a fire mage, as crafted on its own peer.
    const Ref<PlayerSpellController> spells = mine->FindComponent<PlayerSpellController>();
    const std::pair<Shared<SpellSlot>, ImpactDataId> loadout[] = {
        {spells->autoAttackSpellSlot, ImpactDataId::StaticSpark},
        {spells->hunterSpellSlot, ImpactDataId::EmberTouch},
        {spells->ultimateSpellSlot, ImpactDataId::Inferno},
        {spells->dashSpellSlot, ImpactDataId::Blink},
        {spells->utilSpellSlots.at(0), ImpactDataId::Aegis}};
    for (const auto& [slot, id] : loadout) {
        slot->InsertSpell(SpellLibrary::SpawnSpell(mine->GetTransform(),
                                                   MakeShared<ImpactOwner>(mine->FindComponent<ActorEntity>()),
                                                   game.Hub().gameData->spellLibrary->FindSpellPrefab(id)));
        slot->SkipSpellCooldown();
    }
    game.Step(1);
    // As this peer sees its own player, and hears of every hit.
    const Ref<PlayerManager> registry = BattleManager::instance->playerManager;
    registry->UnRegisterPlayer(mine->Actor());
    registry->RegisterLocalPlayer(mine);
    // It wears an amulet, which the bar beside the bag shows.
    ASSERT_EQ(hud->FindInChildren<PassiveItemControllerUi>(Inactive::Include)->slotsBar.size(), 3u);
    ASSERT_TRUE(Wear(mine, ItemId::RarePassiveItem, PassiveItemId::PassiveHpBoost));
    for (const Ref<PlayerController>& player : {mine, other})
        player->FindComponent<ImpactDrawing>()->OnNetworkObjectInitialize();
    mine->health->healthBar.OverrideMaxHealthPoints(100);
    mine->health->healthBar.SetCurrentHealthPoints(37.2f);
    game.Step(1.5f);
    EXPECT_EQ(hud->Child("Controls/Health/Base/Label")->FindComponent<Label>()->Text(), "38 / 100");
    // The camera hangs from the mage's point and follows him, as in a match.
    game.Hub().cameraManager->SwitchCamera(mine->cameraSnapGroup->CurrentSnapPoint());
    game.Step(0.3f);

    UiDriver ui;
    const Ref<FloatingJoystick> stick = hud->Child("Controls/Stick")->FindComponent<FloatingJoystick>();
    const Vector2 rest = stick->StartingPosition();
    ui.FingerDown(0, rest + Vector2(10, 0));
    ui.FingerMove(0, rest + Vector2(70, 40));
    const Vector3 start = mine->GetTransform()->Position();
    ui.Frames(30);
    EXPECT_GT(stick->Horizontal(), 0.35f);
    EXPECT_GT(Distance(start, mine->GetTransform()->Position()), 0.5f);
    // The other mage strikes, and is struck back.
    const auto strike = [](const Ref<PlayerController>& by, const Ref<PlayerController>& target, float damage) {
        const auto source = MakeShared<ImpactSource>(ImpactDataId::EmberTouch, by->Actor(), ImpactSourceType::Spell);
        target->health->ImpactReceived(target->health, Impact(source, -damage), -damage);
    };
    strike(other, mine, 30);
    strike(mine, other, 24);
    ui.Frames(12);
    EXPECT_EQ(hud->Child("Feedback/Directions")->ChildCount(), 1u);
    EXPECT_EQ(hud->Child("Dynamic")->ChildCount(), 1u);
    // The other mage's health hangs over his head, not across his body.
    Ref<PlayerIndicatorFollowing> mark;
    for (const Ref<PlayerIndicatorFollowing>& each : hud->FindAllInChildren<PlayerIndicatorFollowing>())
        if (each->Target() && each->Target()->Actor() == other->Actor()) mark = each;
    ASSERT_TRUE(mark);
    const Vector3 head = BattleCamera()->WorldToScreenPoint(
        other->FindComponent<EffectReceiver>()->GetSpanPointTransform(SnapPointType::Head)->Position());
    EXPECT_GT(mark->NewPos().y, head.y + 10);
    // The other thumb aims the hunter spell: held past a tap, its button follows the thumb.
    ui.FingerDown(1, "Controls/Spells/First/Button");
    ui.FingerMove(1, ui.PointOn("Controls/Spells/First/Button") + Vector2(-40, 60));
    ui.Frames(15);
    EXPECT_FALSE(hud->Child("Timers/Start/Prepare")->FindComponent<Label>()->IsEnabled());
    EXPECT_FALSE(hud->Child("Timers/Start/Fight")->FindComponent<Label>()->IsEnabled())
        << "the word of the start has gone";
    // The thumb stays where it is on each screen, and the button with it.
    ShootAtEachRatio("tour_hud", [&] {
        ui.Frames(1);
        ui.FingerMove(1, ui.PointOn("Controls/Spells/First") + Vector2(-40, 60));
        ui.Frames(2);
    });
    ui.FingerUp(1);
    ui.Frames(1);
    // The pause menu over the battle, as the menu button opens it.
    ui.FingerUp(0);
    hud->FindComponent<PlayerUI>()->menuManager->ShowMenu();
    ui.Frames(6);
    ASSERT_TRUE(ui.Sees("Body/Window/Buttons/Leave"));
    ShootAtEachRatio("tour_core_menu", [&] { ui.Frames(2); });
    ui.Tap("Body/Window/Buttons/Leave");
    ui.Frames(2);
    ShootAtEachRatio("tour_core_menu_leave", [&] { ui.Frames(2); });
    ui.Tap("Body/Confirm/Panel/Stay");
    ui.Tap("Body/Window/Buttons/Resume");
    ui.Frames(6);
    EXPECT_FALSE(ui.Sees("Body/Window/Buttons/Leave"));
    // Downed, the player lets go of the stick although the thumb stays.
    ui.FingerDown(0, rest + Vector2(10, 0));
    ui.FingerMove(0, rest + Vector2(70, 40));
    ui.Frames(2);
    mine->health->PreDied(mine->health, nullptr);
    ui.Frames(1);
    EXPECT_EQ(stick->Direction(), Vector2(0));
    ui.FingerUp(0);
    ui.Frames(1);
}

} // namespace
} // namespace Torvane
