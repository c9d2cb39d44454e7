#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/players/PlayerAudioSlots.h"
#include "audio/players/SpellAudio.h"
#include "engine/audio/SoundSource.h"
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/zone/DynamicDamageZone.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/records/RpcData.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

struct PlayerSounds : MatchFixture, testing::Test {
    // A player whose whole view has been initialised, as the network does it; this peer's own if `local`.
    Ref<PlayerController> Spawn(bool local, bool bot = false, Vector3 at = {}) {
        const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), at, Quaternion());
        const Ref<NetworkView> view = player->FindComponent<NetworkView>();
        view->SetNetId(3000 + int(players.size()));
        if (bot) view->SetCustomParameters({{ByteKey(ActorSpawnParameter::IsBot), true}});
        view->CallNetworkObjectInstantiatedCallbacks();
        if (local) {
            Registry()->players.erase(Registry()->players.find(player->NetId()));
            Registry()->RegisterLocalPlayer(player);
        }
        players.push_back(player);
        game.Step(0.02f);
        return player;
    }

    void Cast(const Ref<PlayerController>& caster, SpellEvent event) {
        caster->spellController->OnNetworkSpellEvent(ImpactDataId::SparkBarrage, event, caster->NetId(), 1);
    }
};

TEST_F(PlayerSounds, AShortJumpIsSilentAndALongFallIsHeard) {
    const Ref<PlayerController> player = Spawn(true);
    const Ref<AudioFx> fall = player->FindComponent<AirAudioController>()->FallPlayer();
    ASSERT_TRUE(fall);
    Event<bool>& grounded = player->movementController->GetMovement()->groundChecker->GroundedEvent;
    grounded(false);
    game.Step(1);
    grounded(true);
    EXPECT_FALSE(fall->IsPlaying());
    game.Step(5);
    EXPECT_FALSE(fall->IsPlaying());

    grounded(false);
    game.Step(6);
    EXPECT_TRUE(fall->IsPlaying());
    EXPECT_FALSE(fall->Source()->positioned);
    grounded(true);
    game.Step(0.02f);
    EXPECT_FALSE(fall->IsPlaying());
}

TEST_F(PlayerSounds, ALoopedCastIsFlatForItsCasterPlacedForTheOthersAndEndsWhenInterrupted) {
    const Ref<PlayerController> other = Spawn(false), bot = Spawn(false, true), own = Spawn(true);
    game.Step(0.1f);
    const Ref<SpellAudioController> ours = own->FindComponent<SpellAudioController>();
    const Ref<SpellAudioController> theirs = other->FindComponent<SpellAudioController>();
    ASSERT_TRUE(ours->IsLocal());
    ASSERT_FALSE(theirs->IsLocal());

    Cast(own, SpellEvent::OnStartExecuting);
    Cast(other, SpellEvent::OnStartExecuting);
    Cast(bot, SpellEvent::OnStartExecuting);
    game.Step(0.1f);
    ASSERT_EQ(ours->Loops().size(), 1u);
    ASSERT_EQ(theirs->Loops().size(), 1u);
    EXPECT_TRUE(bot->FindComponent<SpellAudioController>()->Loops().empty()) << "a bot's spells make no sound";
    const Ref<AudioFx> flat = ours->Loops()[0], placed = theirs->Loops()[0];
    EXPECT_TRUE(flat->IsPlaying());
    EXPECT_FALSE(flat->Source()->positioned);
    EXPECT_EQ(flat->Request().audioType, AudioType::Enduring);
    EXPECT_TRUE(placed->Source()->positioned);
    EXPECT_EQ(placed->Request().audioType, AudioType::EnemyEnduring);
    EXPECT_EQ(placed->GetTransform()->Position(), other->GetTransform()->Position());

    Cast(other, SpellEvent::OnInterruption);
    Cast(own, SpellEvent::OnEndExecuting);
    EXPECT_TRUE(ours->Loops().empty());
    EXPECT_TRUE(theirs->Loops().empty());
    game.Step(0.5f);
    EXPECT_FALSE(flat->IsPlaying());
    EXPECT_FALSE(placed->IsPlaying());
}

// A loop's player that has gone on to another sound is no longer the spell's to stop.
TEST_F(PlayerSounds, ASpellStopsOnlyTheSoundsItStarted) {
    const Ref<PlayerController> own = Spawn(true);
    Cast(own, SpellEvent::OnStartExecuting);
    const Ref<AudioFx> loop = own->FindComponent<SpellAudioController>()->Loops().at(0);
    loop->StopNow();
    AudioFxParam other;
    other.parent = game.Hub().GetTransform();
    other.audioClip = loop->Request().audioClip;
    other.isLooped = true;
    ASSERT_EQ(game.Hub().audioManager->GetSpawnAudioFx(other, true), loop);
    game.Step(0.1f);
    Cast(own, SpellEvent::OnInterruption);
    own->Host()->Destroy();
    game.Step(0.1f);
    EXPECT_TRUE(loop->IsPlaying());
}

// The battle royale's mode places its zone when its master client sends the stages.
TEST_F(PlayerSounds, OutsideTheZoneItsWarningStartsWithinASecond) {
    GameManager::instance->gameModePresetSelector->SwitchGameModePreset(0);
    game.Spawn(R"({"components": {"SpawnPoint": {}}})");
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    const Ref<DynamicDamageZoneSpawner> spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
    spawner->damageZoneParameters.value = DynamicDamageZoneSpawner::DefaultParameters;
    mode->OnNetworkObjectInitialize();
    // Far outside every circle.
    Spawn(true)->GetTransform()->SetPosition({3000, 0, 3000});
    mode->IsGameStarted = true;
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    mode->GameSessionStartTime = (session ? session->ServerTimestamp() : 0) - int64_t(1e7);

    NetworkBase::RpcData call;
    call.methodName = "RpcSpawnDamageZone";
    call.parameters = {DynamicDamageZoneSpawner::ToNetData(spawner->CalculateDynamicDamageZoneStages(
                           {-60, 140}, spawner->ParseAndGetStagesParameters(uint8_t(Registry()->PlayersCount())))),
                       uint8_t(0)};
    mode->FindComponent<NetworkView>()->ExecuteRpc(call);
    ASSERT_TRUE(spawner->IsZoneInitiated());
    const Ref<AudioFx> warning = spawner->dynamicDamageZone->FindComponent<DamageZoneAudioController>()->ZonePlayer();
    ASSERT_TRUE(warning);
    EXPECT_FALSE(warning->IsPlaying());
    EXPECT_TRUE(game.StepUntil([&] { return warning->IsPlaying(); }, 1.05f));

    const Vector2 middle = spawner->dynamicDamageZone->DamageCircleCenter();
    players.front()->GetTransform()->SetPosition({middle.x, 0, middle.y});
    EXPECT_TRUE(game.StepUntil([&] { return !warning->IsPlaying(); }, 1.05f));
}

} // namespace
} // namespace Torvane
