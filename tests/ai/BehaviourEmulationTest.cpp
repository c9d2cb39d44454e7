#include "actors/aim/AimControllers.h"
#include "actors/characters/Character.h"
#include "actors/input/InputManager.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "ai/ListenMatch.h"
#include "ai/bots/AiPlayerController.h"
#include "ai/emulation/ActorBehaviourEmulator.h"
#include "combat/health/Health.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "match/MatchFixture.h"
#include "shell/BattleManager.h"
#include "spells/controller/PlayerSpellController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The match's hub on the proving ground, where the players stand on the ground.
struct Emulation : MatchFixture {
    Emulation() {
        Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
        InputManager::SwitchLayer(InputLayerId::Battle);
    }

    // The local directions in which the actor is moved, frame by frame, while the game runs for so long.
    static std::vector<Vector3> Moves(TestGame& game, const Ref<PlayerController>& player, float seconds) {
        std::vector<Vector3> moves;
        player->movementController->OnActorMove.Add([&moves](Vector3 direction) { moves.push_back(direction); });
        for (; seconds > 0; seconds -= Time::FixedStep) game.Step(Time::FixedStep);
        player->movementController->OnActorMove.Clear();
        return moves;
    }

    // How often the actor's slots were pressed while the game runs for so long.
    static int Presses(TestGame& game, const Ref<PlayerController>& player, float seconds) {
        int presses = 0;
        const Ref<SpellController> spells = player->FindComponent<SpellController>();
        const Subscription counting = spells->OnSlotPressed.Add([&presses](SpellSlot&) { ++presses; });
        for (; seconds > 0; seconds -= Time::FixedStep) game.Step(Time::FixedStep);
        spells->OnSlotPressed.Remove(counting);
        return presses;
    }
};

TEST(BehaviourEmulation, AMoveInputMovesAlongEachAxisThatItNames) {
    Emulation match;
    const Ref<PlayerController> player = match.AddPlayer();
    const Ref<ActorBehaviourEmulator> emulator = player->Host()->AddComponent<ActorBehaviourEmulator>();
    match.game.Step(Time::FixedStep);
    emulator->EndEmulationModules();
    const Ref<MovementEmulationModule> module = player->FindComponent<MovementEmulationModule>();
    const float diagonal = std::sqrt(0.5f);
    const struct {
        Vector2 input;
        std::optional<Vector3> moved;
    } cases[] = {{{1, 0}, Vector3(1, 0, 0)},
                 {{0, -1}, Vector3(0, 0, -1)},
                 {{-1, 1}, Vector3(-diagonal, 0, diagonal)},
                 {{0, 0}, std::nullopt}};
    for (const auto& [input, moved] : cases) {
        std::vector<Vector3> moves;
        player->movementController->OnActorMove.Add([&moves](Vector3 direction) { moves.push_back(direction); });
        module->MoveInput(input);
        match.game.Step(Time::FixedStep);
        player->movementController->OnActorMove.Clear();
        ASSERT_EQ(moves.size(), moved ? 1u : 0u) << ToString(Vector3(input, 0));
        if (moved) {
            EXPECT_TRUE(Approximately(moves[0], *moved)) << ToString(moves[0]);
        }
    }
}

// A human's emulated slots follow the local player's input layer, a bot's do not: a host who opens his inventory
// must not silence the bots that his peer runs.
TEST(BehaviourEmulation, OnlyABotCastsWhileTheInputIsOnAnotherLayer) {
    Emulation match;
    const Ref<PlayerController> human = match.AddPlayer();
    const Ref<PlayerController> bot = match.AddBot();
    match.game.Step(0.5f);
    for (const Ref<PlayerController>& player : {human, bot}) {
        player->FindComponent<PlayerSpellController>()->LoadSpellsPattern(player->GetCharacter()->spellsPattern);
        player->Host()->AddComponent<ActorBehaviourEmulator>();
    }
    InputManager::SwitchLayer(InputLayerId::Inventory);
    ASSERT_FALSE(InputManager::IsActive(InputLayerId::Battle));
    EXPECT_EQ(Emulation::Presses(match.game, human, 3), 0);
    EXPECT_GT(Emulation::Presses(match.game, bot, 3), 0);
}

TEST(BehaviourEmulation, EndingTheEmulationStopsMovingAimingAndCasting) {
    Emulation match;
    const Ref<PlayerController> player = match.AddPlayer();
    match.game.Step(0.5f);
    const Ref<PlayerAimController> aim = player->GetPlayerAimController();
    const Vector2 aimed = aim->TargetRotation();
    const Ref<ActorBehaviourEmulator> emulator = player->Host()->AddComponent<ActorBehaviourEmulator>();
    EXPECT_FALSE(Emulation::Moves(match.game, player, 2).empty());
    EXPECT_NE(aim->TargetRotation(), aimed);
    emulator->EndEmulationModules();
    match.game.Step(0.3f);
    const Vector2 ended = aim->TargetRotation();
    EXPECT_TRUE(Emulation::Moves(match.game, player, 2).empty());
    EXPECT_EQ(Emulation::Presses(match.game, player, 2), 0);
    EXPECT_EQ(aim->TargetRotation(), ended);
}

// A dead player has no spell buttons, so his emulator casts nothing until he lives again.
TEST(BehaviourEmulation, TheDeadCastNothingUntilTheyLiveAgain) {
    Emulation match;
    const Ref<PlayerController> player = match.AddPlayer();
    match.game.Step(0.5f);
    player->FindComponent<PlayerSpellController>()->LoadSpellsPattern(player->GetCharacter()->spellsPattern);
    player->Host()->AddComponent<ActorBehaviourEmulator>();
    EXPECT_GT(Emulation::Presses(match.game, player, 2), 0);
    player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    ASSERT_TRUE(player->health->IsDead());
    match.game.Step(0.5f);
    EXPECT_EQ(Emulation::Presses(match.game, player, 3), 0);
    player->health->Resurrect(BattleManager::EnvironmentImpactSource());
    EXPECT_GT(Emulation::Presses(match.game, player, 3), 0);
}

// Enabled twice, a bot's second routines replace its first: disabled once, it stands still.
TEST(BehaviourEmulation, ABotEnabledTwiceStandsStillOnceDisabled) {
    Emulation match;
    const Ref<PlayerController> bot = match.AddBot();
    match.game.Step(0.5f);
    const Ref<AiPlayerController> brain = bot->FindComponent<AiPlayerController>();
    ASSERT_TRUE(brain);
    brain->EnableBot();
    brain->EnableBot();
    EXPECT_FALSE(Emulation::Moves(match.game, bot, 2).empty());
    brain->DisableBot();
    match.game.Step(0.3f);
    EXPECT_TRUE(Emulation::Moves(match.game, bot, 2).empty());
}

// On the master client the pause key stills an emulated player's feet at once and lets the cast under way end with
// its release, but begins no other; pressed again, it sets him going.
TEST(BehaviourEmulation, ThePauseKeyStopsTheFeetAtOnceAndLetsTheCastUnderWayEnd) {
    int presses = 0, releases = 0;
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(ListenMatch::KeepOnTheGround());
    ASSERT_TRUE(match.Start());
    InputManager::SwitchLayer(InputLayerId::Battle);
    const Ref<PlayerController> host = ListenMatch::Host();
    host->FindComponent<PlayerSpellController>()->LoadSpellsPattern(host->GetCharacter()->spellsPattern);
    host->Host()->AddComponent<ActorBehaviourEmulator>();
    const Ref<SpellController> spells = host->FindComponent<SpellController>();
    const Subscription pressing = spells->OnSlotPressed.Add([&presses](SpellSlot&) { ++presses; });
    const Subscription releasing = spells->OnSlotUnpressed.Add([&releases](SpellSlot&) { ++releases; });
    const auto pauseKey = [&] {
        Input::Inject(KeyEvent{KeyCode::T, true});
        match.game.Step(Time::FixedStep);
        Input::Inject(KeyEvent{KeyCode::T, false});
    };

    ASSERT_TRUE(match.game.StepUntil([&] { return presses > releases; }, 20))
        << "a cast is held " << presses << " " << releases;
    pauseKey();
    const int pressesAtPause = presses;
    // Longer than the longest hold of a shipped spell.
    EXPECT_TRUE(Emulation::Moves(match.game, host, 8).empty());
    EXPECT_EQ(releases, presses) << "the held cast was let go";
    EXPECT_LE(presses - pressesAtPause, 1) << "only its own second press, and no cast after it";
    pauseKey();
    EXPECT_FALSE(Emulation::Moves(match.game, host, 2).empty());
    EXPECT_GT(presses, pressesAtPause + 1);
    spells->OnSlotPressed.Remove(pressing);
    spells->OnSlotUnpressed.Remove(releasing);
}

} // namespace
} // namespace Torvane
