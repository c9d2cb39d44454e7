/*
 * Makes mages fall, cast, get hurt and leave the zone, and checks which sound players start, with
 * which clip, and whether they are placed in the world or flat. The fixture spawns mages through
 * their network views and feeds spell events into the spell controller's network handler; other
 * causes are raised directly as events on the mage's movement or health. The mage's audio
 * components react, and the tests read the players they hold after stepping the game. Whether a
 * mage is local, remote or a bot decides much of the result, so it is chosen at spawning. The last
 * test uses a real listen host with bots instead, to follow the listener.
 */
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "ai/ListenMatch.h"
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/players/MotionPlayers.h"
#include "audio/players/PlayerAudioSlots.h"
#include "audio/players/SpellAudio.h"
#include "audio/surfaces/TerrainSurfaces.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "debug/DebugManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/zone/DynamicDamageZone.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/records/RpcData.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "support/LogGuard.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>
#include <set>

namespace Torvane {
namespace {

struct PlayerSounds : MatchFixture, testing::Test {
    // A player whose whole view has been initialised, as the network does it; this peer's own if `local`.
    Ref<PlayerController> Spawn(bool local, bool bot = false, Vector3 at = {}) {
        const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), at, Quaternion());
        const Ref<NetworkView> view = player->FindComponent<NetworkView>();
        // Ids follow the number of mages spawned so far, 3000 for the first and 3001 for the
        // second, so they stay distinct as long as `players` grows with each spawn.
        view->SetNetId(3000 + int(players.size()));
        // The bot mark has to be on the view before the callbacks below initialise its components.
        if (bot) view->SetCustomParameters({{ByteKey(ActorSpawnParameter::IsBot), true}});
        view->CallNetworkObjectInstantiatedCallbacks();
        // The callbacks have entered the mage in the registry as an ordinary player. That entry is
        // taken out before he is registered as the local one; erase needs find to succeed, so this
        // cannot move above the callbacks.
        if (local) {
            Registry()->players.erase(Registry()->players.find(player->NetId()));
            Registry()->RegisterLocalPlayer(player);
        }
        players.push_back(player);
        game.Step(0.02f);
        return player;
    }

    // Enters the event as if it had come from the network, with the caster's own id. No key, aim
    // or preparation is needed, and a test can send events in whatever order it wants.
    void Cast(const Ref<PlayerController>& caster, SpellEvent event) {
        caster->spellController->OnNetworkSpellEvent(ImpactDataId::SparkBarrage, event, caster->NetId(), 1);
    }
};

TEST_F(PlayerSounds, AShortJumpIsSilentAndALongFallIsHeard) {
    const Ref<PlayerController> player = Spawn(true);
    const Ref<AudioFx> fall = player->FindComponent<AirAudioController>()->FallPlayer();
    ASSERT_TRUE(fall);
    Event<bool>& grounded = player->movementController->GetMovement()->groundChecker->GroundedEvent;
    // The ground checker's event is raised by hand: false for leaving the ground, true for
    // landing.
    grounded(false);
    game.Step(1);
    grounded(true);
    EXPECT_FALSE(fall->IsPlaying());
    // One second in the air and five on the ground make six, which is long enough for the sound,
    // as the second half shows. Silence here therefore proves that landing ended the count.
    game.Step(5);
    EXPECT_FALSE(fall->IsPlaying());

    grounded(false);
    game.Step(6);
    EXPECT_TRUE(fall->IsPlaying());
    // The faller is the local mage, so his own rush of air is flat and not placed in the world.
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
    // Kept before the loops end, because the controllers' lists are empty afterwards and the
    // players could no longer be reached through them.
    const Ref<AudioFx> flat = ours->Loops()[0], placed = theirs->Loops()[0];
    EXPECT_TRUE(flat->IsPlaying());
    EXPECT_FALSE(flat->Source()->positioned);
    EXPECT_EQ(flat->Request().audioType, AudioType::Enduring);
    EXPECT_TRUE(placed->Source()->positioned);
    EXPECT_EQ(placed->Request().audioType, AudioType::EnemyEnduring);
    EXPECT_EQ(placed->GetTransform()->Position(), other->GetTransform()->Position());

    // Two different endings, an interruption and a regular end, must both clear the loops.
    Cast(other, SpellEvent::OnInterruption);
    Cast(own, SpellEvent::OnEndExecuting);
    EXPECT_TRUE(ours->Loops().empty());
    EXPECT_TRUE(theirs->Loops().empty());
    // The lists are empty as soon as the events arrive; the players themselves get half a second
    // to fall silent.
    game.Step(0.5f);
    EXPECT_FALSE(flat->IsPlaying());
    EXPECT_FALSE(placed->IsPlaying());
}

// One spell's three slots: a random loop, which a cancel stops whichever clip was drawn; a one-shot of the
// preparation, which a cancel leaves alone; a loop without a clip for the others, which nobody hears.
TEST_F(PlayerSounds, ACancelStopsARandomLoopWhicheverClipButNotAOneShotAndAHalfSetSlotIsSilent) {
    // A reference into the loaded spell prefab, not a copy, so the changes below reach the spell
    // that the mages cast.
    std::vector<SpellAudioSlot>& slots = GameData::Current()
                                             ->spellLibrary->FindSpellPrefab(ImpactDataId::SparkBarrage)
                                             ->FindComponent<SpellAudioTrigger>()
                                             ->spellAudioSlots;
    std::vector<SpellAudioSlot> shipped(3);
    // After the swap the prefab has three blank slots and `shipped` holds the game's own.
    shipped.swap(slots);
    // Puts the game's slots back however the test ends, a failed ASSERT included, since that
    // returns early. Declared after `shipped`, it is destroyed before it, while the slots to
    // restore still exist.
    struct Restore {
        std::vector<SpellAudioSlot>& slots;
        std::vector<SpellAudioSlot>& shipped;
        ~Restore() { slots.swap(shipped); }
    } restore{slots, shipped};
    SpellAudioSlot &random = slots[0], &oneShot = slots[1], &halfSet = slots[2];
    random.isRandom = random.isLoop = true;
    random.audioRandomSpellTypePreset.SetClips({Load<SoundClip>("sounds/earth/cast"),
                                                Load<SoundClip>("sounds/earth/cast_2"),
                                                Load<SoundClip>("sounds/earth/cast_3")});
    oneShot.startSpellEvent = SpellEvent::OnStartPreparing;
    oneShot.audioSpellTypePreset.SetClip(Load<SoundClip>("sounds/lightning/cast"));
    halfSet.isLoop = true;
    // Just the local side's clip is given. The slot must then stay silent for both mages, even for
    // the local one, whose clip is there.
    halfSet.audioSpellTypePreset.localClip = Load<SoundClip>("sounds/poison/cast");

    // Counts the players now sounding exactly this clip, so that a sound started twice is noticed
    // as well as a missing one.
    const auto heard = [](const std::string& clip) {
        int count = 0;
        for (const Ref<AudioFx>& player : GameAudio()->AudioFxPool())
            count += player->IsPlaying() && player->NameClip() == clip;
        return count;
    };
    const Ref<PlayerController> own = Spawn(true), other = Spawn(false, false, {5, 0, 0});
    for (const Ref<PlayerController>& mage : {own, other}) {
        const Ref<SpellAudioController> sounds = mage->FindComponent<SpellAudioController>();
        std::set<std::string> drawn;
        // Sixteen casts make it all but certain that more than one of the three clips is drawn:
        // with even draws, a single clip throughout has a chance of 1 in 3^15, about 1 in 14
        // million.
        for (int cast = 0; cast < 16; ++cast) {
            // The last cast's one-shot has to run out first, or it would be counted together with
            // the new one.
            ASSERT_TRUE(game.StepUntil([&] { return heard("sounds/lightning/cast") == 0; }, 5));
            Cast(mage, SpellEvent::OnStartPreparing);
            game.Step(0.02f);
            EXPECT_EQ(heard("sounds/lightning/cast"), 1) << "the one-shot sounds";
            Cast(mage, SpellEvent::OnStartExecuting);
            ASSERT_EQ(sounds->Loops().size(), 1u) << "the half-set loop never starts";
            const Ref<AudioFx> loop = sounds->Loops()[0];
            drawn.insert(loop->NameClip());
            // Sent without a step since the loop began, so the cancel meets a loop that has only
            // just started.
            Cast(mage, SpellEvent::OnCancelation);
            EXPECT_TRUE(sounds->Loops().empty()) << loop->NameClip();
            EXPECT_EQ(heard("sounds/lightning/cast"), 1) << "a cancel leaves the one-shot alone";
            game.Step(0.5f);
            // The clip is checked as well, because a player that has been freed may already be
            // sounding something else.
            EXPECT_FALSE(loop->IsPlaying() && loop->NameClip().starts_with("sounds/earth/cast"));
            EXPECT_EQ(heard("sounds/poison/cast"), 0);
        }
        EXPECT_GE(drawn.size(), 2u) << "the loop is drawn from the side's clips";
        for (const std::string& clip : drawn) EXPECT_THAT(clip, testing::StartsWith("sounds/earth/cast"));
    }
}

// A loop's player that has gone on to another sound is no longer the spell's to stop.
TEST_F(PlayerSounds, ASpellStopsOnlyTheSoundsItStarted) {
    const Ref<PlayerController> own = Spawn(true);
    Cast(own, SpellEvent::OnStartExecuting);
    const Ref<AudioFx> loop = own->FindComponent<SpellAudioController>()->Loops().at(0);
    // Frees the player behind the spell's back, while the spell's audio controller is not told.
    loop->StopNow();
    AudioFxParam other;
    other.parent = game.Hub().GetTransform();
    // Same player, same clip and looped too: the controller cannot tell the new sound from its own
    // by any of these. The parent is the hub, so that the mage's end does not take the sound with
    // it.
    other.audioClip = loop->Request().audioClip;
    other.isLooped = true;
    ASSERT_EQ(game.Hub().audioManager->GetSpawnAudioFx(other, true), loop);
    game.Step(0.1f);
    // Both occasions on which a spell's loops are stopped, the interruption and the caster's
    // destruction, must pass this sound by.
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
    // The stages are computed from these parameters further down, so they are set before the mode
    // is initialised and the call is built.
    spawner->damageZoneParameters.value = DynamicDamageZoneSpawner::DefaultParameters;
    mode->OnNetworkObjectInitialize();
    // Far outside every circle.
    Spawn(true)->GetTransform()->SetPosition({3000, 0, 3000});
    mode->IsGameStarted = true;
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    // Places the start 1e7 units before the session's clock, so that the match is already under
    // way. Without a session the clock counts as 0 and the start is -10,000,000.
    mode->GameSessionStartTime = (session ? session->ServerTimestamp() : 0) - int64_t(1e7);

    // The test takes the master client's part: it computes the stages, packs them as network data
    // and runs the call on the mode's view. The stages depend on the number of players, so the
    // mage has to be spawned before this.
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
    // A second, and a little more for the steps around it. The warning was silent just above, so
    // this sees it start.
    EXPECT_TRUE(game.StepUntil([&] { return warning->IsPlaying(); }, 1.05f));

    // The circle lies in the plane: its x and y are the world's x and z.
    const Vector2 middle = spawner->dynamicDamageZone->DamageCircleCenter();
    players.front()->GetTransform()->SetPosition({middle.x, 0, middle.y});
    EXPECT_TRUE(game.StepUntil([&] { return !warning->IsPlaying(); }, 1.05f));

    // Once the local mage has died the warning is gone for the rest of the match, outside or not.
    const Ref<DamageZoneAudioController> zoneSound =
        spawner->dynamicDamageZone->FindComponent<DamageZoneAudioController>();
    // Raises the death event directly. The zone's controller gives its player up, so ZonePlayer()
    // is empty and the player is no longer reserved.
    players.front()->health->Died(players.front()->health, nullptr);
    EXPECT_FALSE(zoneSound->ZonePlayer());
    EXPECT_FALSE(warning->Reserved());
    players.front()->GetTransform()->SetPosition({3000, 0, 3000});
    // Two seconds outside, twice the time in which a living mage would have heard the warning.
    game.Step(2);
    EXPECT_FALSE(warning->IsPlaying());
}

// A heal is silent; each blow cuts in with a new cry, from the local mage's own set for him and the other set for
// everyone else.
TEST_F(PlayerSounds, HealsAreSilentAndEachBlowCutsInWithACryOfTheHurtMagesSet) {
    const Ref<PlayerController> local = Spawn(true), other = Spawn(false, false, {5, 0, 0});
    // Each mage is paired with the start of the clip names expected of him.
    for (const auto& [mage, cry] : {std::pair{local, "sounds/body/hurt"}, std::pair{other, "sounds/body/hit_other"}}) {
        MotionAudioFx* cries = mage->FindComponent<CollisionAudioController>()->DamageSounds();
        ASSERT_TRUE(cries && cries->Player());
        const Ref<Health> health = mage->health;
        // The sign of the amount tells a heal from a blow: 5 here is silent, -5 below brings a
        // cry.
        health->ImpactReceived(health, Impact(nullptr, 5), 5);
        game.Step(0.02f);
        EXPECT_FALSE(cries->Player()->IsPlaying()) << "a heal";
        for (int blow = 0; blow < 3; ++blow) {
            // The new cry is chosen while the event is handled, so the id can be compared before
            // the game steps. The blows come 0.02 seconds apart, which is why each has to cut in
            // on the last.
            const int before = cries->Id();
            health->ImpactReceived(health, Impact(nullptr, -5), -5);
            EXPECT_NE(cries->Id(), before) << "never the same cry twice in a row";
            game.Step(0.02f);
            EXPECT_TRUE(cries->Player()->IsPlaying());
            EXPECT_THAT(cries->Player()->NameClip(), testing::StartsWith(cry));
        }
    }
}

// The host's ears stay with his own mage among the bots; in debug mode L puts them five metres ahead of him and L
// again brings them back.
TEST(PlayerEars, StayWithTheLocalMageAndTheDebugKeyPutsThemAheadAndBack) {
    ListenMatch match{100};
    // FillWithBots is not tried if the host never got ready. The match itself is not started; a
    // full room is enough.
    ASSERT_TRUE(match.ready && match.FillWithBots());
    const Ref<PlayerController> local = ListenMatch::Host();
    const Ref<AudioFxManager> audio = GameAudio();
    const Ref<Transform> own = local->FindComponent<PlayerAudioFxSlot>()->listenerSnapPoint;
    // Reads the listener's place afresh at each call, as it moves between the checks.
    const auto ears = [&] { return audio->Listener()->GetTransform()->Position(); };
    match.Run(0.2f);
    EXPECT_EQ(ears(), own->Position());

    // The driver advances the game through this callback, so that a key press is seen by a running
    // frame.
    UiDriver keys{[&] { match.game.Step(Time::FixedStep); }};
    keys.Press(KeyCode::L);
    EXPECT_FALSE(DummyListenerController::instance) << "not for a player";
    DebugManager::SetDebugMode(true);
    keys.Press(KeyCode::L);
    ASSERT_TRUE(DummyListenerController::instance) << "one press, however many mages there are";
    const Ref<Transform> body = local->GetTransform();
    // Half a metre of tolerance on the five.
    EXPECT_NEAR(Distance(DummyListenerController::instance->GetTransform()->Position(),
                         body->Position() + body->Forward() * 5.f),
                0, 0.5f);
    // The ears go to the dummy's snap point, which is not compared with the dummy's own position.
    EXPECT_EQ(ears(), DummyListenerController::instance->ListenerSnapPoint()->Position());
    keys.Press(KeyCode::L);
    EXPECT_FALSE(DummyListenerController::instance);
    EXPECT_EQ(ears(), own->Position());
    // The mode is static and would stay on for the tests that follow in this process.
    DebugManager::SetDebugMode(false);
}

} // namespace
} // namespace Torvane
