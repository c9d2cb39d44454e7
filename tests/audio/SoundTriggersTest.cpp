/*
 * Drives the audio triggers, map controllers and clip tester in a running TestGame and watches
 * what they make of the slots and players. A trigger names a type, its slot keeps a cached entry
 * for that type, and the entry lists the players that were started; the tests read that chain from
 * the slot down. Time moves in explicit steps, so whether a check stands before or after a step is
 * part of what it proves.
 */
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/AudioTestTrigger.h"
#include "audio/match/MatchAudio.h"
#include "audio/players/MotionPlayers.h"
#include "audio/triggers/AudioTriggers.h"
#include "audio/triggers/GameplayAudioTriggers.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
#include "projectiles/spawnables/MultipleObjectSpawner.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "ui/hud/dragdrop/Draggable.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Makes a clip of zero samples, 1000 to the second: 0.5 s becomes 500 samples.
Shared<SoundClip> TriggerClip(float seconds) {
    return MakeShared<SoundClip>(Pcm{1000, 1, std::vector<int16_t>(size_t(seconds * 1000))});
}

class SoundTriggers : public testing::Test {
protected:
    AudioFxParam Request(Ref<SoundClip> clip) {
        AudioFxParam request;
        request.audioClip = clip;
        return request;
    }

    // The moments at which the slot's sound of this type was started anew.
    std::vector<float> Starts(const Ref<AudioFxSlot>& slot, AudioTriggerType type, float seconds) {
        std::vector<float> starts;
        // A player can be used again for a later start, so its address alone would miss a restart.
        // Paired with its use count it differs for every new start, and the null pair here makes
        // the first player found count as one.
        std::pair<AudioFx*, int> last{nullptr, 0};
        // Each round looks first and steps afterwards, so a start is noted at the first look after
        // it happened, at most one 0.02 s frame late. The gaps between starts are therefore good
        // to about a frame, well inside the 0.05 tolerance.
        for (float time = 0; time < seconds; time += 0.02f) {
            if (const CashedAudioFx* cached = slot->Cached(type); cached && !cached->Players().empty()) {
                const Ref<AudioFx> player = cached->Players().front();
                if (std::pair(player.Get(), player->Uses()) != last) starts.push_back(time);
                last = {player.Get(), player->Uses()};
            }
            game.Step(0.02f);
        }
        return starts;
    }

    TestGame game;
    // Long enough that a sound just started is still busy when a test asks.
    Shared<SoundClip> twoSeconds = TriggerClip(2);
};

TEST_F(SoundTriggers, ARepeatingSoundWaitsForItsEndAndThePeriod) {
    const Ref<SceneObject> emitter = SceneObject::Create("Emitter");
    const Ref<AudioFxSlot> slot =
        emitter->AddComponent<AudioFxSlot>([&](AudioFxSlot& s) { s.audioFxs.push_back(Request(twoSeconds.get())); });
    emitter->AddComponent<RepeatAudioTrigger>(
        [](RepeatAudioTrigger& t) { t.audioTriggerType = AudioTriggerType::Trigger; });
    // The period is left at its default here. The starts lie 7 s apart, and the clip takes 2 s of
    // that, which leaves 5 s of waiting after its end. Three starts span 14 s, so 15 s hold them
    // and a fourth would fall outside.
    const std::vector<float> starts = Starts(slot, AudioTriggerType::Trigger, 15);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 7, 0.05f);
    EXPECT_NEAR(starts[2] - starts[1], 7, 0.05f);
}

TEST_F(SoundTriggers, ARepeatPeriodOfNothingPlaysOnce) {
    const Ref<SceneObject> emitter = SceneObject::Create("Emitter");
    const Ref<AudioFxSlot> slot = emitter->AddComponent<AudioFxSlot>(
        [&](AudioFxSlot& s) { s.audioFxs.push_back(Request(TriggerClip(0.1f).get())); });
    emitter->AddComponent<RepeatAudioTrigger>([](RepeatAudioTrigger& t) {
        t.audioTriggerType = AudioTriggerType::Trigger;
        // A period below zero ends the repeating; it does not mean a repeat without a pause. The
        // 0.1 s clip would fit into the 3 s many times over, so a single start tells the two
        // apart.
        t.periodicity.value = -3;
    });
    EXPECT_EQ(Starts(slot, AudioTriggerType::Trigger, 3).size(), 1u);
}

TEST_F(SoundTriggers, ATriggerListFilledLaterIsPlayed) {
    const Ref<SceneObject> emitter = SceneObject::Create("Emitter");
    const Ref<AudioFxSlot> slot = emitter->AddComponent<AudioFxSlot>();
    // Triggering an empty list logs and plays nothing, and it must not spoil the slot for later:
    // the list is read again at the next Trigger, which finds the request pushed below.
    slot->Trigger();
    EXPECT_EQ(CountLogged("Call Play Audio [<color=#00FF00>Trigger</color>] without audio clip on Emitter"), 1);
    slot->audioFxs.push_back(Request(twoSeconds.get()));
    slot->Trigger();
    ASSERT_TRUE(slot->Cached(AudioTriggerType::Trigger));
    EXPECT_TRUE(slot->Cached(AudioTriggerType::Trigger)->Players().at(0)->Busy());
}

TEST_F(SoundTriggers, AStartTriggerCanPlayAtCreationBesideItsSlot) {
    // The trigger stands ahead of its slot in this text, and no frame is stepped before the
    // checks. The sound must therefore have been started by the time Spawn returns.
    const Ref<SceneObject> emitter = game.Spawn(R"({"components": {
        "StartAudioTrigger": {"audioTriggerType": "Born", "callBack": "Creation"},
        "AudioFxSlot": {"bornFx": [{"audioClip": "@sounds/ui/click_main"}]}}})");
    const Ref<AudioFxSlot> slot = emitter->FindComponent<AudioFxSlot>();
    ASSERT_TRUE(slot->Cached(AudioTriggerType::Born));
    EXPECT_EQ(slot->Cached(AudioTriggerType::Born)->Players().size(), 1u);
}

// The rumble of a row of five, each 1 wide with 0.5 between and laid one every 0.2 s, runs the row's 7 metres at 0.8
// times the speed at which the row is laid (7 metres in 1 s), so it covers them in 1.25 s and then stops. The row's
// own spawn sounds; its lifetime has no sound to give.
TEST_F(SoundTriggers, ARowsRumbleRunsAlongTheRowAndStopsAtItsEnd) {
    const Ref<SceneObject> row = game.Spawn(R"({"components": {"NetworkView": {}, "ActorEntity": {},
        "AudioFxSlot": {"bornFx": [{"parent": ".", "audioClip": "@sounds/ui/click_main"}],
                        "audioFxs": [{"parent": ".", "audioClip": "@sounds/ui/click_main"}]},
        "SpawnableObjectAudioTrigger#spawned": {"audioTriggerType": "Born", "eventType": "Spawned"},
        "SpawnableObjectAudioTrigger#life": {"audioTriggerType": "Trigger", "eventType": "LifeTime"},
        "SpawnableMultipleObjectSpawner": {"spawnDelay": 0.2, "objectsScale": 1},
        "SpawnableObjectLinePointsEnvironmentAimer": {"pointsCount": 5, "distanceBetweenPoints": 0.5}},
      "children": {"Rumble": {"components": {
        "AudioFxSlot": {"bornFx": [{"parent": ".", "audioClip": "@sounds/earth/loop", "isLooped": true}]},
        "AudioLoopMoveableTrigger": {"audioTriggerType": "Born"}}}}})");
    const Ref<SceneObject> child = row->ChildAt(0);
    const Ref<AudioLoopMoveableTrigger> rumble = child->FindComponent<AudioLoopMoveableTrigger>();
    // The rumble's distance and speed are read after a first frame. The distance is five widths
    // and four gaps, 5 x 1 + 4 x 0.5 = 7; the speed is 0.8 x 7 = 5.6.
    game.Step(0.02f);
    EXPECT_NEAR(rumble->TargetDistance(), 7, 1e-4f);
    EXPECT_NEAR(rumble->TargetSpeed(), 5.6f, 1e-4f);
    const Ref<AudioFx> loop = child->FindComponent<AudioFxSlot>()->Cached(AudioTriggerType::Born)->Players().at(0);
    EXPECT_TRUE(loop->IsPlaying());
    // Taken after that first frame, in which the child may already have moved 0.02 x 5.6 = 0.112
    // metres. The tolerance of 0.15 on the distance below leaves room for it.
    const Vector3 start = child->GetTransform()->Position();
    float travelled = 0;
    // The trigger disables itself at the row's end, which ends the loop; the bound of 3 keeps a
    // rumble that never arrives from hanging the test.
    for (; rumble->IsEnabled() && travelled < 3; travelled += 0.02f) game.Step(0.02f);
    EXPECT_NEAR(travelled, 1.25f, 0.05f);
    EXPECT_NEAR(Distance(start, child->GetTransform()->Position()), 7, 0.15f);
    EXPECT_TRUE(game.StepUntil([&] { return !loop->Busy(); }, 2)) << "the loop stops at the row's end";

    const Ref<SpawnableObject> spawned = row->FindComponent<SpawnableMultipleObjectSpawner>();
    const Ref<AudioFxSlot> slot = row->FindComponent<AudioFxSlot>();
    // Both events are raised by hand, so a lifetime trigger that listened to either would have
    // played before the check below.
    spawned->Spawned(spawned);
    spawned->Destroyed(spawned);
    ASSERT_TRUE(slot->Cached(AudioTriggerType::Born));
    EXPECT_FALSE(slot->Cached(AudioTriggerType::Born)->Players().empty());
    // No entry and an entry without players both mean that nothing was played.
    const CashedAudioFx* life = slot->Cached(AudioTriggerType::Trigger);
    EXPECT_TRUE(!life || life->Players().empty()) << "a lifetime trigger listens to nothing";
}

// The start's sound of a trigger made once the game is under way plays at the trigger's first frame.
TEST(GameStartSound, ATriggerMadeAfterTheStartPlaysAtItsFirstFrame) {
    MatchFixture match;
    // Raised before the trigger exists, so the trigger cannot hear the event and has to learn in
    // another way that the game has started.
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();
    const Ref<SceneObject> horn = match.game.Spawn(R"({"components": {
        "AudioFxSlot": {"bornFx": [{"parent": ".", "audioClip": "@sounds/ui/click_main"}]},
        "GameStartAudioTrigger": {"audioTriggerType": "Born"}}})");
    // The entry is there as soon as the object is spawned, but it gets its player in the first
    // frame. The same pointer is read on both sides of the step.
    const CashedAudioFx* start = horn->FindComponent<AudioFxSlot>()->Cached(AudioTriggerType::Born);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->Players().empty());
    match.game.Step(0.02f);
    EXPECT_EQ(start->Players().size(), 1u);
}

// A controller of the map hands back what it took when the map goes, and stops its sound.
TEST_F(SoundTriggers, TheMatchSoundsEndWithTheirMap) {
    const Ref<SceneObject> map = game.Spawn(R"({"components": {"AirdropAudioController": {},
        "BattleAudioController": {"audioFxParam": {"audioClip": "@sounds/ui/click_main", "isLooped": true}}}})");
    game.Step(0.02f);
    // Both players are held here because the controllers that give access to them go with the map.
    const Ref<AudioFx> airdrop = map->FindComponent<AirdropAudioController>()->Player();
    const Ref<AudioFx> battle = map->FindComponent<BattleAudioController>()->Player();
    ASSERT_TRUE(airdrop && battle);
    EXPECT_TRUE(airdrop->Reserved());
    // A looped sound would not end by itself, so its silence after the map's destruction can be
    // put down to the controller.
    battle->PlayAudio();
    game.Step(0.1f);
    EXPECT_TRUE(battle->IsPlaying());
    map->Destroy();
    game.Step(0.5f);
    EXPECT_FALSE(airdrop->Reserved());
    EXPECT_FALSE(battle->Busy());
    EXPECT_THAT(game.Hub().audioManager->AudioFxes(), testing::Not(testing::Contains(airdrop)));
}

TEST_F(SoundTriggers, ATesterStepsThroughTheClipsAndTunesTheirReach) {
    const std::vector<Shared<SoundClip>> clips{TriggerClip(0.5f), TriggerClip(0.5f), TriggerClip(0.5f)};
    const Ref<AudioTestTrigger> trigger =
        SceneObject::Create("Test")->AddComponent<AudioTestTrigger>([&](AudioTestTrigger& t) {
            t.audioMotionPreset.motionClips = {clips[0].get(), clips[1].get(), clips[2].get()};
        });
    game.Step(0.02f);
    const Ref<AudioFx> player = trigger->Motion()->Player();
    const auto heard = [&] { return player->Source()->clip; };
    // Three clips are stepped through with wrapping at both ends: 1 at the start, then 2, then 0,
    // and one back from 0 is 2 again.
    EXPECT_EQ(heard(), Ref<SoundClip>(clips[1].get())) << "the first heard is the second";
    trigger->PlayNext();
    EXPECT_EQ(heard(), Ref<SoundClip>(clips[2].get()));
    trigger->PlayNext();
    EXPECT_EQ(heard(), Ref<SoundClip>(clips[0].get()));
    trigger->PlayPrevious();
    EXPECT_EQ(heard(), Ref<SoundClip>(clips[2].get()));

    // A change of 0.005 is ignored and one of 0.02 is applied, so the source is left alone for
    // tiny adjustments. The limit lies somewhere between the two, and this test does not fix it
    // further.
    const float reach = trigger->AudioDistance();
    trigger->SetAudioDistance(reach + 0.005f);
    EXPECT_EQ(player->Source()->maxDistance, reach);
    trigger->SetAudioDistance(reach + 0.02f);
    EXPECT_EQ(player->Source()->maxDistance, reach + 0.02f);

    trigger->Host()->Destroy();
    game.Step(0.02f);
    EXPECT_FALSE(player->Reserved()) << "its player goes back with it";
    EXPECT_FALSE(player->IsPlaying());
}

// An icon's two drag sounds: each trigger hears its own end of the drag and no other.
TEST_F(SoundTriggers, EachDragTriggerPlaysAtItsOwnEndOfTheDrag) {
    const Ref<SceneObject> icon = SceneObject::Create("Icon");
    const Ref<AudioFxSlot> slot = icon->AddComponent<AudioFxSlot>([&](AudioFxSlot& s) {
        s.bornFx.push_back(Request(twoSeconds.get()));
        s.diedFx.push_back(Request(twoSeconds.get()));
    });
    const Ref<Draggable> draggable = icon->AddComponent<Draggable>();
    icon->AddComponent<StartDragAudioTrigger>(
        [](StartDragAudioTrigger& t) { t.audioTriggerType = AudioTriggerType::Born; });
    icon->AddComponent<EndDragAudioTrigger>(
        [](EndDragAudioTrigger& t) { t.audioTriggerType = AudioTriggerType::Died; });
    game.Step(0.02f);
    const auto playing = [&](AudioTriggerType type) {
        // A type that has not sounded yet may have no entry or no players, and either counts as
        // silence.
        const CashedAudioFx* cached = slot->Cached(type);
        return cached && !cached->Players().empty() && cached->Players().front()->Busy();
    };
    ASSERT_FALSE(playing(AudioTriggerType::Born));
    draggable->OnStartedDrag();
    EXPECT_TRUE(playing(AudioTriggerType::Born));
    EXPECT_FALSE(playing(AudioTriggerType::Died));
    // The first sound is not asked about again: its clip lasts 2 s and no time has passed, so it
    // may well still be running beside the second.
    draggable->OnEndedDrag();
    EXPECT_TRUE(playing(AudioTriggerType::Died));
}

} // namespace
} // namespace Torvane
