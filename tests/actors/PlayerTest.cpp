/*
 * Drives the shipped player prefab through its set-up, movement, sprint, glide, casting, death and
 * key handling. Most tests call the MovementController directly, step the game by fixed time and
 * then read the position, the events raised or the state left behind; the key tests go through
 * UiDriver and the input layers instead. Much of the behaviour rests on blockers and forces that
 * one event adds and another must take away again, so many tests run the player once more at the
 * end to see that nothing stayed behind.
 */
#include "actors/boost/BoostController.h"
#include "actors/characters/Character.h"
#include "actors/input/InputController.h"
#include "actors/input/InputManager.h"
#include "actors/movement/MoveForce.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/movement/WalkSprint.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/ui/Canvas.h"
#include "net/replication/objects/NetworkView.h"
#include "shell/BattleManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/library/SpellLibrary.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped player on the proving ground, set up as a copy that this peer does not own, but moved here.
struct ShippedPlayer : testing::Test {
    ShippedPlayer() {
        // This runs after both members are built, so the game exists by now. The second of steps
        // lets the set-up end and the player come to stand on the ground, where the tests expect
        // him.
        player = PlaceShippedPlayer();
        game.Step(1);
    }

    // How far the player goes in a second of holding one direction.
    float Run(void (MovementController::*move)()) {
        const Vector3 start = player->GetTransform()->Position();
        // A move lasts only for the step it is asked for, so it is asked for again before each
        // one. A single call would not carry the player through the second.
        for (float t = 0; t < 1; t += Time::FixedStep) {
            (*player->movementController.*move)();
            game.Step(Time::FixedStep);
        }
        const Vector3 end = player->GetTransform()->Position();
        // Height is left out, so a fall or a bump does not count as distance run.
        return Distance(Vector2(start.x, start.z), Vector2(end.x, end.z));
    }

    // The game is declared before the player, so it is built first and destroyed last, and the Ref
    // never outlives the world it points into.
    TestGame game;
    Ref<PlayerController> player;
};

TEST_F(ShippedPlayer, TakesItsCharactersHealthSpeedAndSkin) {
    ASSERT_TRUE(player->GetCharacter());
    EXPECT_EQ(player->GetCharacter()->characterId, CharacterId::Frost);
    EXPECT_GT(player->health->healthBar.MaxHealthPoints(), 25);
    EXPECT_FLOAT_EQ(player->health->healthBar.CurrentHealthPoints(), player->health->healthBar.MaxHealthPoints());
    // This 6 is the full pace that the distances in the later tests are measured against.
    EXPECT_FLOAT_EQ(player->movementController->ActorMoveForce()->speed.defaultValue, 6);
    // The extra bar is the boost's from the start, so that the first finish raises it.
    EXPECT_FLOAT_EQ(player->health->extraHealthBar.MaxHealthPoints(), player->boostController->CurrentBoost());
    EXPECT_TRUE(player->IsSkinLoaded());
    EXPECT_TRUE(player->movementController->IsGrounded());
}

// A level that changes after the set-up tells its listeners and changes the character's figures, but what the set-up
// fixed stays: the bars, the pace and the power that the spells made from then on carry.
TEST_F(ShippedPlayer, ALaterLevelLeavesWhatTheSetUpFixed) {
    const Ref<Character> character = player->GetCharacter();
    // Both figures are read before the level changes, as they are what the set-up fixed.
    const float power = character->AttackPowerCached(), health = player->health->healthBar.MaxHealthPoints();
    int told = 0;
    character->OnLevelChanged.Add([&] { ++told; });
    character->SetLevel(character->Level() + 4);
    EXPECT_EQ(told, 1);
    // AttackPower follows the new level at once, while AttackPowerCached keeps the old figure. The
    // spell spawned below must carry the cached one.
    EXPECT_GT(character->AttackPower(), power);
    EXPECT_FLOAT_EQ(character->AttackPowerCached(), power);
    EXPECT_FLOAT_EQ(player->health->healthBar.MaxHealthPoints(), health);
    EXPECT_FLOAT_EQ(player->movementController->ActorMoveForce()->speed.defaultValue, 6);
    const Ref<Spell> spell =
        SpellLibrary::SpawnSpell(player->GetTransform(), MakeShared<ImpactOwner>(player->Actor()),
                                 SpellLibrary::Current()->FindSpellPrefab(ImpactDataId::FrostShard));
    ASSERT_TRUE(spell);
    EXPECT_FLOAT_EQ(spell->GetImpactSource()->damageIncreaseCoefficient, power);
}

TEST_F(ShippedPlayer, RunsSlowerSidewaysAndSlowestBackwards) {
    // With a pace of 6, a second forward covers 6, sideways 0.8 of that, which is 4.8, and
    // backwards 0.3 of it, which is 1.8.
    EXPECT_NEAR(Run(&MovementController::MoveForward), 6, 0.3f);
    EXPECT_NEAR(Run(&MovementController::MoveRight), 4.8f, 0.3f);
    EXPECT_NEAR(Run(&MovementController::MoveBack), 1.8f, 0.2f);
}

TEST_F(ShippedPlayer, JumpsOnceFromTheGroundOnceInTheAirAndNoMore) {
    int jumps = 0, airJumps = 0;
    player->movementController->OnJump.Add([&] { ++jumps; });
    player->movementController->OnAirJump.Add([&] { ++airJumps; });
    player->movementController->Jump();
    // The wait is short enough that the player is still in the air, so the second press is an air
    // jump. It raises OnAirJump and not OnJump, which is why each counter ends at one, and the
    // third press raises neither.
    game.Step(0.2f);
    player->movementController->Jump();
    game.Step(0.2f);
    player->movementController->Jump();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(airJumps, 1);
    EXPECT_TRUE(game.StepUntil([&] { return player->movementController->IsGrounded(); }, 5));
}

TEST_F(ShippedPlayer, FiveSecondsStraightAheadStartTheSprintAndAStopEndsIt) {
    const Ref<Sprint> sprint = player->FindComponent<Sprint>();
    Run(&MovementController::MoveForward);
    // Together with the second run above, this makes 4.9 seconds ahead, just short of the five.
    // The next run passes the mark after about 0.1 seconds and does the rest at the sprint's pace,
    // so it covers more than the plain 6.
    for (float t = 0; t < 3.9f; t += Time::FixedStep) {
        player->movementController->MoveForward();
        game.Step(Time::FixedStep);
    }
    EXPECT_FALSE(sprint->IsSprintActive());
    EXPECT_GT(Run(&MovementController::MoveForward), 6.5f);
    EXPECT_TRUE(sprint->IsSprintActive());
    // Two steps without a move are enough of a stop.
    game.Step(Time::FixedStep * 2);
    EXPECT_FALSE(sprint->IsSprintActive());
}

TEST_F(ShippedPlayer, StartingACastEndsTheSprint) {
    const Ref<Sprint> sprint = player->FindComponent<Sprint>();
    const Ref<PlayerSpellController> spells = player->FindComponent<PlayerSpellController>();
    // The slots get their spells from the character's pattern; before this the auto attack slot
    // may have nothing to cast.
    spells->LoadSpellsPattern(player->GetCharacter()->spellsPattern);
    InputManager::SwitchLayer(InputLayerId::Battle);
    // The sprint is switched on directly, and no step is run from here to the last check. So it
    // cannot end because the player stands still, and only the cast can have ended it.
    sprint->ActivateSprint();
    const Shared<SpellSlot> slot = spells->autoAttackSpellSlot;
    ASSERT_TRUE(slot->HasSpell());
    // A cooldown still running would refuse the press, and the test would then say nothing about
    // casting.
    slot->SkipSpellCooldown();
    spells->SlotPress(*slot);
    ASSERT_TRUE(slot->spell->IsCasting());
    EXPECT_FALSE(sprint->IsSprintActive());
}

TEST_F(ShippedPlayer, ADownedPlayerCrawlsAndARescueGivesHimHisLegsBack) {
    player->health->allowPreDeath = true;
    player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    ASSERT_TRUE(player->health->IsPreDeath());
    // A downed player keeps 0.3 of his pace: 6 * 0.3 is 1.8 in a second.
    EXPECT_NEAR(Run(&MovementController::MoveForward), 6 * 0.3f, 0.2f);
    EXPECT_EQ(player->spellController->ActiveSpellBlockers().size(), 1u) << "and cannot cast";
    EXPECT_FALSE(player->movementController->jumpBlockers.empty()) << "nor jump";
    player->health->Rescue(BattleManager::EnvironmentImpactSource());
    EXPECT_TRUE(player->health->IsAlive());
    EXPECT_NEAR(Run(&MovementController::MoveForward), 6, 0.3f);
    // The rescue has to take out each blocker that the downing put in. One left behind would keep
    // a living player from casting or jumping.
    EXPECT_TRUE(player->spellController->ActiveSpellBlockers().empty());
    EXPECT_TRUE(player->movementController->jumpBlockers.empty());
}

TEST_F(ShippedPlayer, ADropGlidesAtItsOwnPaceFasterWhileForwardIsHeldAndFallsFreelyOnceLetGo) {
    const Ref<MovementController> controller = player->movementController;
    // The height leaves room for all the falls measured below, so that the ground cuts none of
    // them short.
    player->GetTransform()->SetPosition({0, 60, 0});
    game.Step(0.1f);
    SpeedAccelarationContainer pace;
    pace.Init(1, 2, 2, 0);
    std::vector<bool> accelerated;
    pace.OnAccelarated.Add([&](bool on) { accelerated.push_back(on); });
    SpeedCameraContainer zoom;
    zoom.Init(1, 2);
    // Straight down at 4, hardly drawn by the camera.
    const auto glide = MakeShared<LandingFallMoveForce>(
        Vector3(0, -1, 0), 4, 0, [] { return 4.f; }, 1e6f, pace, zoom);
    controller->EnableLandingMoveForce(glide);
    // Gives the way covered in a second as start minus end, so a fall comes out positive. With a
    // null move the steps pass without any input.
    const auto fall = [&](void (MovementController::*move)()) {
        const Vector3 start = player->GetTransform()->Position();
        for (float t = 0; t < 1; t += Time::FixedStep) {
            if (move) (*controller.*move)();
            game.Step(Time::FixedStep);
        }
        return start - player->GetTransform()->Position();
    };
    // Gravity adds nothing, and the walk goes nowhere.
    EXPECT_NEAR(fall(nullptr).y, 4, 0.2f);
    const Vector3 forward = fall(&MovementController::MoveForward);
    EXPECT_GT(forward.y, 5);
    // Holding forward speeds the drop up from 4 towards twice that. The speed has to build up
    // first, so the second covers more than 5 but no more than about 8.
    EXPECT_LE(forward.y, 8.1f);
    EXPECT_NEAR(Vector2(forward.x, forward.z).x, 0, 0.05f);
    // This is checked before any step without the key, so the listener has heard of the speeding
    // up and not yet of its end.
    EXPECT_EQ(accelerated, std::vector<bool>{true});
    controller->DisableLandingMoveForce();
    EXPECT_FALSE(controller->GetLandingFallMoveForce());
    // The glide blocks the walk while it lasts, and ending it must lift that block.
    EXPECT_TRUE(controller->ActorMoveForce()->blockers.empty());
    // The first second only gathers speed. The next one is measured, and covers more than 15 where
    // the glide made 4.
    fall(nullptr);
    EXPECT_GT(fall(nullptr).y, 15);
}

// Held in the air, the glide comes after two seconds: half a unit a second, a little faster the longer it lasts.
TEST_F(ShippedPlayer, HeldInTheAirTheGlideStartsAfterItsPreparationAndDamageEndsAndBansIt) {
    const Ref<MovementController> controller = player->movementController;
    LevitationModule& levitation = controller->levitation;
    controller->LevitationPressed();
    game.Step(3);
    // Three seconds are more than the preparation takes, so it is the ground and not the time that
    // prevents the glide.
    EXPECT_FALSE(levitation.IsLevitating()) << "nothing from the ground";
    // The player falls freely during each preparation, so he starts high enough to stay in the air
    // to the end of the test.
    player->GetTransform()->SetPosition({0, 400, 0});
    game.Step(0.5f);
    controller->LevitationPressed();
    // Two holds of 1.9 seconds make 3.8 in all, yet neither reaches two seconds by itself. The 0.2
    // after the second hold brings that one to 2.1, and the glide starts.
    game.Step(1.9f);
    controller->LevitationUnpressed();
    controller->LevitationPressed();
    game.Step(1.9f);
    EXPECT_FALSE(levitation.IsLevitating()) << "a release starts the preparation anew";
    game.Step(0.2f);
    ASSERT_TRUE(levitation.IsLevitating());
    const float top = player->GetTransform()->Position().y;
    game.Step(1);
    EXPECT_NEAR(top - player->GetTransform()->Position().y, 0.5f, 0.05f);
    // Even a small hit counts: 5 points end the glide on the next step and start the ban.
    player->health->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -5));
    game.Step(Time::FixedStep);
    EXPECT_FALSE(levitation.IsLevitating());
    EXPECT_FALSE(levitation.AllowLevitate());
    controller->LevitationUnpressed();
    controller->LevitationPressed();
    game.Step(2.5f);
    EXPECT_FALSE(levitation.IsLevitating()) << "banned for five seconds";
    // 2.5 and 3 seconds make 5.5 since the hit, so the ban of five has run out.
    game.Step(3);
    EXPECT_TRUE(levitation.AllowLevitate());
}

// A root refuses the glide force: nothing glides, and once free the player can glide again.
TEST_F(ShippedPlayer, ARefusedGlideLeavesTheLevitationFreeForTheNextPress) {
    const Ref<MovementController> controller = player->movementController;
    player->GetTransform()->SetPosition({0, 400, 0});
    game.Step(0.5f);
    // The same token has to be kept for the removal below, since a blocker is taken out by the
    // object that was put in.
    const auto root = MakeShared<MoveForceBlocker>();
    controller->AddMovementAddForceBlocker(root);
    controller->LevitationPressed();
    // The preparation of two seconds is over by now, and the glide's force has been turned down.
    // Had the levitation taken itself for gliding all the same, the next press would find it busy.
    game.Step(2.1f);
    EXPECT_FALSE(controller->levitation.IsLevitating());
    controller->RemoveMovementAddForceBlocker(root);
    controller->LevitationUnpressed();
    controller->LevitationPressed();
    game.Step(2.1f);
    EXPECT_TRUE(controller->levitation.IsLevitating());
}

// The plate over the mage, his name and boost, goes with him too, and comes back with him.
TEST_F(ShippedPlayer, DeathStopsTheBodyAndResurrectionGivesItBackAsItWas) {
    const Ref<Component> movement = player->movementController, input = player->inputController;
    const Ref<Canvas> plate = player->worldCanvas->FindComponent<Canvas>();
    ASSERT_TRUE(plate && plate->IsActiveAndEnabled());
    // Resurrection has to bring back the state from before death and not simply switch the input
    // on, so that state is noted first.
    const bool inputBefore = input->IsEnabled();
    player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    ASSERT_TRUE(player->health->IsDead());
    EXPECT_FALSE(movement->IsEnabled());
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_FALSE(plate->IsEnabled());
    player->health->Resurrect(BattleManager::EnvironmentImpactSource());
    EXPECT_TRUE(movement->IsEnabled());
    EXPECT_EQ(input->IsEnabled(), inputBefore);
    EXPECT_TRUE(plate->IsActiveAndEnabled());
}

// The bag opened while the mage sits, and the key let go in it: he stands up, for the release counts wherever the
// press went down.
TEST_F(ShippedPlayer, AKeyLetGoInAnotherLayerStillLetsGo) {
    // The input is switched on by hand so that the driven keys reach the player's handles.
    player->inputController->SetEnabled(true);
    InputManager::SwitchLayer(InputLayerId::Battle);
    UiDriver keys([this] { game.Step(Time::FixedStep); });
    keys.Hold(KeyCode::LeftControl);
    keys.Frames(2);
    // The capsule is 1 high while he sits and 2 when he stands, so its height tells whether the
    // release was heard.
    ASSERT_FLOAT_EQ(player->characterController->Height(), 1);
    InputManager::SwitchLayer(InputLayerId::Inventory);
    keys.Hold(KeyCode::LeftControl, false);
    keys.Frames(2);
    InputManager::SwitchLayer(InputLayerId::Battle);
    // No step is run after the return to the battle, so he must have stood up while the bag's
    // layer was active.
    EXPECT_FLOAT_EQ(player->characterController->Height(), 2);
}

// The mage's spell held as the bag opens hears its key come up there; a spell crafted into the slot meanwhile, or a
// key that went down in the bag, does not.
TEST_F(ShippedPlayer, ASpellHeldAsTheBagOpensHearsItsKeyComeUpThere) {
    player->inputController->SetEnabled(true);
    const Ref<SpellController> spells = player->spellController;
    const Shared<SpellSlot> slot = spells->spellSlots.at(1);
    // Each call puts a new Spell object into the same slot. Its owner is set by Init before the
    // slot takes it.
    const auto craft = [&] {
        const Ref<Spell> spell = game.Spawn(R"({"components": {"Spell": {"impactDataId": "EmberTouch"},
            "Readiness": {}, "Preparation": {"preparationDuration": 1}, "Execution": {}, "Reload": {}}})")
                                     ->FindComponent<Spell>();
        spell->Init(MakeShared<ImpactOwner>(player->FindComponent<ActorEntity>()));
        slot->InsertSpell(spell);
    };
    craft();
    const KeyCode key = player->inputController->FindHandle(slot->connectedInputType)->key;
    int released = 0;
    // The event is raised for whichever slot is let go, so the address is compared and only this
    // slot's releases are counted.
    spells->OnSlotUnpressed.Add([&](SpellSlot& let) { released += &let == slot.get(); });
    UiDriver keys([this] { game.Step(Time::FixedStep); });
    const auto holdIntoTheBag = [&](InputLayerId pressedIn, bool craftMeanwhile) {
        released = 0;
        // Asked for again, the bag's layer would give way to its exit.
        InputManager::SwitchLayer(InputLayerId::Battle);
        if (pressedIn != InputLayerId::Battle) InputManager::SwitchLayer(pressedIn);
        keys.Hold(key);
        keys.Frames(2);
        // The layer changes before the key goes down in one case and after it in the others, which
        // decides where the press is heard. The release comes in the bag each time.
        if (pressedIn != InputLayerId::Inventory) InputManager::SwitchLayer(InputLayerId::Inventory);
        // The swap falls between press and release, so the slot now holds a spell that never saw
        // its key go down.
        if (craftMeanwhile) craft();
        keys.Hold(key, false);
        keys.Frames(2);
        return released;
    };
    EXPECT_EQ(holdIntoTheBag(InputLayerId::Battle, false), 1);
    // Nothing was pressed in the battle, so the release in the bag belongs to no held spell.
    EXPECT_EQ(holdIntoTheBag(InputLayerId::Inventory, false), 0);
    EXPECT_EQ(holdIntoTheBag(InputLayerId::Battle, true), 0);
}

TEST_F(ShippedPlayer, NoJumpFromASlopeOfFiftyDegreesOrMore) {
    const struct {
        float degrees;
        bool jumps;
    } cases[] = {{0, true}, {49.9f, true}, {50, false}, {85, false}};
    for (const auto& c : cases) {
        // An earlier case may have left the player in the air, where a press would be an air jump
        // and OnJump would stay silent.
        ASSERT_TRUE(game.StepUntil([&] { return player->movementController->IsGrounded(); }, 5));
        int jumps = 0;
        player->movementController->OnJump.Add([&] { ++jumps; });
        PhysicsHit contact;
        const float radians = c.degrees / DegreesPerRadian;
        // The normal is the straight up vector tilted by the slope's angle: 0 degrees gives (0, 1,
        // 0). It is handed to the controller as if the mover had touched such a slope, so no slope
        // has to be built.
        contact.normal = Vector3(std::sin(radians), std::cos(radians), 0);
        player->movementController->WhenMoverTouched(contact);
        player->movementController->Jump();
        EXPECT_EQ(jumps == 1, c.jumps) << c.degrees;
        // The listener holds a reference to this round's counter and must go before the counter
        // does. The flat contact after it keeps a steep slope from reaching into the next case.
        player->movementController->OnJump.Clear();
        player->movementController->WhenMoverTouched(PhysicsHit{.normal = Vector3(0, 1, 0)});
    }
}

// Spells and effects hold the body through tokens of their own, each in the list of what it blocks.
TEST_F(ShippedPlayer, BlockersRefuseTheInputFreezeTheBodyOrRefuseItsForcesYetAJumpIsStillTold) {
    const Ref<MovementController> controller = player->movementController;
    const auto token = MakeShared<MoveForceBlocker>();
    int blocked = 0;
    controller->OnActorBlocked.Add([&] { ++blocked; });
    AddBlocker(controller->actorMoveBlockers, token);
    EXPECT_NEAR(Run(&MovementController::MoveForward), 0, 0.01f);
    EXPECT_EQ(blocked, 1) << "told once for the whole stretch";
    // Taking the token out ends the stretch. When it is put in again a new one begins, and the
    // event is raised a second time.
    RemoveBlocker(controller->actorMoveBlockers, token);
    EXPECT_NEAR(Run(&MovementController::MoveForward), 6, 0.3f);
    AddBlocker(controller->actorMoveBlockers, token);
    Run(&MovementController::MoveForward);
    EXPECT_EQ(blocked, 2);
    RemoveBlocker(controller->actorMoveBlockers, token);

    // Held in the air, gravity and all, and falling again once let go.
    player->GetTransform()->SetPosition({0, 20, 0});
    game.Step(0.5f);
    // This list freezes the whole body, while the one above turned down only the player's own
    // moves.
    controller->AddMovementBlocker(token);
    const float held = player->GetTransform()->Position().y;
    game.Step(0.5f);
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().y, held);
    controller->RemoveMovementBlocker(token);
    game.Step(0.2f);
    EXPECT_LT(player->GetTransform()->Position().y, held - 1);

    ASSERT_TRUE(game.StepUntil([&] { return controller->IsGrounded(); }, 5));
    int jumps = 0;
    controller->OnJump.Add([&] { ++jumps; });
    // The third list lets the jump be asked for and told, but accepts no new force. So OnJump is
    // raised, and listeners must not take it as proof that the body left the ground.
    controller->AddMovementAddForceBlocker(token);
    controller->Jump();
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(controller->GetMovement()->FindForce<JumpMoveForce>()) << "but no jump pushes";
}

// Leaving the ground slows the walk to 0.3 of its speed until the landing, which gives it all back.
TEST_F(ShippedPlayer, ATakeOffSlowsTheWalkUntilTheLanding) {
    const Ref<MovementController> controller = player->movementController;
    const Ref<Movement> movement = controller->GetMovement();
    controller->Jump();
    game.Step(0.1f);
    ASSERT_FALSE(controller->IsGrounded());
    // Exactly one impulse is expected, so a take-off does not pile up several.
    EXPECT_EQ(movement->FindForces<ImpulseForce>().size(), 1u);
    // Only the current speed drops, to 1.8; the default of 6 stays as the value to return to.
    EXPECT_NEAR(controller->ActorMoveForce()->speed.currentValue, 6 * 0.3f, 1e-3f);
    ASSERT_TRUE(game.StepUntil([&] { return controller->IsGrounded(); }, 5));
    // The step after the landing gives the movement time to drop the impulse before it is looked
    // for.
    game.Step(Time::FixedStep);
    EXPECT_FALSE(movement->FindForce<ImpulseForce>());
    EXPECT_NEAR(Run(&MovementController::MoveForward), 6, 0.3f);
}

} // namespace
} // namespace Torvane
