/*
 * Asks the game's audio manager for sounds and watches the players it hands out as the clock is
 * stepped by hand. A request names a type, a clip and a parent; the manager answers with a pooled
 * AudioFx, whose source then shows the volume, distance and priority that were settled on. The
 * fixture lends a game, an emitter as parent and two silent clips, so that a sound ends after a
 * known number of seconds. The slot tests go one layer higher, through BaseAudioFxSlot, which
 * keeps requests and players for each trigger. The last two tests ask the sound libraries
 * directly, for entries they lack and for those they must have.
 */
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/AudioSettings.h"
#include "audio/BaseAudioFxSlot.h"
#include "audio/libraries/GeneralSoundLibrary.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "net/transport/sockets/ApplicationBase.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"
#include "support/ScriptedServer.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// One channel at 1000 samples a second, so the sample count gives the length: Silence(0.1f) is 100
// zero samples.
Pcm Silence(float seconds) { return {1000, 1, std::vector<int16_t>(size_t(seconds * 1000))}; }

class Sounds : public testing::Test {
protected:
    // Half volume instead of full, so that a player which ignored the user's setting would fail
    // the volume checks.
    Sounds() { game.Hub().gameData->settings.audioVolume = 0.5f; }

    AudioFxManager& Manager() const { return *game.Hub().audioManager; }
    Ref<SceneObject> Emitter() { return SceneObject::Create("Emitter"); }

    // The parent is filled in because a request without one is refused.
    AudioFxParam Request(AudioType type, Ref<SoundClip> clip) {
        AudioFxParam request;
        request.audioType = type;
        request.audioClip = clip;
        request.parent = emitter->GetTransform();
        return request;
    }

    // Declared first, so that the game exists before the emitter and clips below are made and
    // outlives them.
    TestGame game;
    Ref<SceneObject> emitter = Emitter();
    Shared<SoundClip> second = MakeShared<SoundClip>(Silence(1));
    Shared<SoundClip> tenth = MakeShared<SoundClip>(Silence(0.1f));
};

TEST_F(Sounds, ThePoolFillsOnePlayerAFrameAndGrowsByOneWhenAllAreBusy) {
    // A manager of its own, so that its pool can be watched from before the first frame.
    const Ref<AudioFxManager> fresh = game.Spawn(R"({"components": {"AudioFxManager": {
        "audioListenerPrefab": "@audio/listener", "audioFxPrefab": "@audio/sound_player",
        "audioSettingsLibrary": "@audio/settings", "clickFx": {"clicksFxParams": {"parent": "."}}}}})")
                                          ->FindComponent<AudioFxManager>();
    AudioFxManager& manager = *fresh;
    // Its own click player is reserved at once and is not pooled.
    auto pooled = [&] { return int(manager.PoolContainer()->ChildCount()) - 1; };
    EXPECT_EQ(pooled(), 0);
    // Frames 1 to 5 add one player each; frames 6 and 7 leave the count at 5.
    for (int frame = 1; frame <= 7; ++frame) {
        game.Step(0.02f);
        EXPECT_EQ(pooled(), std::min(frame, 5)) << frame;
    }

    // AudioFxPool() holds the players at work, PoolContainer() the pooled ones whether busy or
    // free. Five one-second sounds occupy every player, and stepping a frame adds no spare one.
    std::vector<AudioFxParam> requests(5, Request(AudioType::Hit, second.get()));
    for (AudioFxParam& request : requests) ASSERT_TRUE(manager.GetSpawnAudioFx(request, true));
    game.Step(0.02f);
    EXPECT_EQ(manager.AudioFxPool().size(), 5u);
    EXPECT_EQ(pooled(), 5);

    // With nobody free, the sixth player is made within the call, without waiting for a frame.
    AudioFxParam sixth = Request(AudioType::Hit, second.get());
    const Ref<AudioFx> extra = manager.GetSpawnAudioFx(sixth, true);
    EXPECT_EQ(pooled(), 6);
    EXPECT_TRUE(extra->Busy());

    // Once the sounds have run out, a new request takes a free player: the count stays at 6, so
    // the extra one was kept and no seventh was made.
    ASSERT_TRUE(game.StepUntil([&] { return manager.AudioFxPool().empty(); }, 2));
    AudioFxParam again = Request(AudioType::Hit, second.get());
    manager.GetSpawnAudioFx(again, true);
    EXPECT_EQ(pooled(), 6);
}

// The server socket is what makes this process a dedicated instance. It is set before the game is
// built and cleared after the inner block has destroyed it; being static, it would otherwise carry
// over into later tests.
TEST(SoundsOnADedicatedInstance, ThereIsNoListenerPoolOrPlayer) {
    const auto server = MakeShared<ScriptedServer>();
    NetworkBase::ApplicationBase::SetServerSocket(server);
    {
        TestGame game;
        game.Step(0.2f);
        AudioFxManager& manager = *game.Hub().audioManager;
        EXPECT_FALSE(manager.PoolContainer());
        EXPECT_FALSE(manager.Listener());
        // The request has a parent, so the empty answers come from the dedicated instance and not
        // from an incomplete request.
        AudioFxParam request;
        request.parent = game.Hub().GetTransform();
        EXPECT_FALSE(manager.GetSpawnAudioFx(request, true));
        EXPECT_FALSE(manager.ReserveAudioFx(request, nullptr, true));
    }
    NetworkBase::ApplicationBase::SetServerSocket(nullptr);
}

TEST_F(Sounds, APresetSetsVolumeDistanceAndFadesAndTheRequestLearnsThem) {
    AudioFxParam request = Request(AudioType::Explosion, tenth.get());
    // The override reaches the source, which gets 12, while the request's maxDistanceVolume is
    // still written back from the preset.
    request.overrideMaxDistance = true;
    request.distanceVolume = 12;
    const Ref<AudioFx> player = Manager().GetSpawnAudioFx(request, false);
    const AudioSettingsPreset& preset = Manager().audioSettingsLibrary->GetPresetByType(AudioType::Explosion);

    EXPECT_EQ(player->Source()->maxDistance, 12);
    EXPECT_EQ(request.maxDistanceVolume, preset.MaxDistanceVolume());
    EXPECT_FLOAT_EQ(player->Source()->volume, 0.5f * preset.AudioVolumePercent());
    EXPECT_EQ(request.typeVolume, player->Source()->volume);
    EXPECT_EQ(request.usePitch, preset.UsePitch());
    EXPECT_EQ(player->Source()->priority, preset.Priority());

    // A Custom request brings its own values: the user's 0.5 times its 0.5 gives a volume of 0.25.
    // It names no distance and ends up with 33.
    AudioFxParam custom = Request(AudioType::Custom, tenth.get());
    custom.AudioVolumePercent = 0.5f;
    custom.priority = 7;
    const Ref<AudioFx> plain = Manager().GetSpawnAudioFx(custom, false);
    EXPECT_FLOAT_EQ(plain->Source()->volume, 0.25f);
    EXPECT_EQ(plain->Source()->priority, 7);
    EXPECT_EQ(plain->Source()->maxDistance, 33);
}

TEST_F(Sounds, ARecycledPlayerIsNeitherMutedNorDetuned) {
    AudioFxParam first = Request(AudioType::Custom, tenth.get());
    const Ref<AudioFx> player = Manager().GetSpawnAudioFx(first, true);
    // Both changes are made behind the manager's back, on the player itself, and have to be undone
    // when it is handed out again.
    player->SwitchMute(true);
    player->Source()->pitch = 0.5f;
    ASSERT_TRUE(game.StepUntil([&] { return !player->Busy(); }, 1));

    AudioFxParam next = Request(AudioType::Custom, tenth.get());
    // Getting the same player back is essential here; a different one would pass the two checks
    // below without any reset.
    ASSERT_EQ(Manager().GetSpawnAudioFx(next, true), player);
    EXPECT_FALSE(player->Source()->mute);
    EXPECT_EQ(player->Source()->pitch, 1);
}

TEST_F(Sounds, ASlotStopsOnlyThePlayersThatStillServeItsSound) {
    const Ref<BaseAudioFxSlot> slot = emitter->AddComponent<BaseAudioFxSlot>(
        [&](BaseAudioFxSlot& s) { s.bornFx.push_back(Request(AudioType::Custom, tenth.get())); });
    slot->BornTrigger();
    const Ref<AudioFx> player = slot->Cached(AudioTriggerType::Born)->Players().at(0);
    ASSERT_TRUE(game.StepUntil([&] { return !player->Busy(); }, 1));

    // The slot still remembers the player, which now serves a request the slot knows nothing of.
    // Stop and Pause must leave that sound alone and drop the player from the slot's list.
    AudioFxParam other = Request(AudioType::Custom, second.get());
    ASSERT_EQ(Manager().GetSpawnAudioFx(other, true), player);
    game.Step(0.02f);
    slot->Stop(AudioTriggerType::Born);
    slot->Pause(AudioTriggerType::Born);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(slot->Cached(AudioTriggerType::Born)->Players().empty());
}

TEST_F(Sounds, AFadeOutKeepsThePlayerBusyUntilItEnds) {
    AudioFxParam request = Request(AudioType::Custom, second.get());
    const Ref<AudioFx> player = Manager().GetSpawnAudioFx(request, true);
    // A fade of 0.2 of a one-second clip lasts 0.2 seconds. At 0.1 seconds after the stop the
    // player is quieter but still busy; at 0.24 it is silent and free.
    request.fadeOut = true;
    request.fadeOutProcent = 0.2f;
    player->Init(request, *Manager().audioSettingsLibrary, true);
    game.Step(0.02f);
    const float volume = player->Source()->volume;
    player->StopAudio();
    game.Step(0.1f);
    EXPECT_TRUE(player->Busy());
    EXPECT_LT(player->Source()->volume, volume);
    game.Step(0.14f);
    EXPECT_FALSE(player->Busy());
    EXPECT_EQ(player->Source()->volume, 0);
}

TEST_F(Sounds, ALoopBoundToItsLifetimeEndsAfterIt) {
    AudioFxParam request = Request(AudioType::Custom, tenth.get());
    request.isLooped = request.setParent = true;
    request.loopSoundLifetimeMode = LoopSoundLifetimeMode::LinkToLifeTimeValue;
    // The lifetime includes the delay: the loop still plays at 2.9 seconds and is gone at 3.1.
    // Counted from the end of the delay it would last until 4.
    request.loopLifeTime = 3;
    request.delay = 1;
    const Ref<AudioFx> player = Manager().GetSpawnAudioFx(request, true);
    game.Step(2.9f);
    EXPECT_TRUE(player->IsPlaying());
    game.Step(0.2f);
    EXPECT_FALSE(player->Busy());
}

TEST_F(Sounds, AFollowingPlayerIsFreedWhenItsParentGoes) {
    AudioFxParam request = Request(AudioType::Custom, second.get());
    request.setParent = true;
    emitter->GetTransform()->SetPosition({4, 0, 0});
    const Ref<AudioFx> player = Manager().GetSpawnAudioFx(request, true);
    emitter->GetTransform()->SetPosition({6, 0, 0});
    game.Step(0.02f);
    EXPECT_EQ(player->GetTransform()->Position(), Vector3(6, 0, 0));
    // The clip has most of its second left, so it is the loss of the parent that frees the player.
    emitter->Destroy();
    game.Step(0.04f);
    EXPECT_FALSE(player->Busy());
}

TEST_F(Sounds, ARequestWithoutParentIsRefused) {
    ExpectError("No parent in audiofxParam ->  Clip is null");
    AudioFxParam request;
    // The refusal still returns a player, just an idle one, unlike a dedicated instance, where the
    // result is empty.
    const Ref<AudioFx> player = Manager().GetSpawnAudioFx(request, true);
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->Busy());
}

TEST_F(Sounds, RandomSoundsDrawTheirClipsOnceASlot) {
    const Ref<BaseAudioFxSlot> slot = emitter->AddComponent<BaseAudioFxSlot>([&](BaseAudioFxSlot& s) {
        AudioRandomFx entry;
        entry.audioFxParam = Request(AudioType::Custom, nullptr);
        entry.clips = {tenth.get(), second.get()};
        s.randomFx.push_back(entry);
    });
    // The clip is already drawn before the first trigger. With a fresh, even draw between two
    // clips each time, eight matches in a row would have a chance of 1 in 256.
    const Ref<SoundClip> drawn = slot->Cached(AudioTriggerType::Random)->Requests().at(0).audioClip;
    ASSERT_TRUE(drawn);
    for (int i = 0; i < 8; ++i) {
        slot->RandomTrigger();
        EXPECT_EQ(slot->Cached(AudioTriggerType::Random)->Players().at(0)->Source()->clip, drawn);
    }
}

TEST_F(Sounds, AnEmptySoundOfASlotWarnsEachTime) {
    // No requests are set up, so each trigger finds nothing to play; the warning is not limited to
    // once a slot, and the length of a missing sound is 0.
    const Ref<BaseAudioFxSlot> slot = emitter->AddComponent<BaseAudioFxSlot>();
    slot->BornTrigger();
    slot->BornTrigger();
    EXPECT_EQ(CountLogged("Call Play Audio [<color=#00FF00>Born</color>] without audio clip on Emitter"), 2);
    EXPECT_EQ(slot->GetFirstSoundLengthByType(AudioTriggerType::Died), 0);
}

TEST_F(Sounds, TheLibrariesAnswerForWhatTheyLack) {
    const Ref<GeneralSoundLibrary> sounds = game.Hub().gameData->generalSoundLibrary;
    // An unknown mode is logged and answered with the linear curve, compared here at its middle.
    const Curve fallback = sounds->audioModeLibrary->GetRolloffMode(AudioMode(9));
    EXPECT_EQ(CountLogged("Not found animation curve with id: 9"), 1);
    EXPECT_EQ(fallback.Evaluate(0.5f), sounds->audioModeLibrary->GetRolloffMode(AudioMode::Linear).Evaluate(0.5f));
    ExpectError("[GetFxByType]: Not found -> 3");
    // The addresses are compared, so the fallback must be the AirDropSpawn entry itself and not
    // merely one that looks like it.
    EXPECT_EQ(&sounds->UiAudioLibrary->GetFxByType(AudioFxType(3)),
              &sounds->UiAudioLibrary->GetFxByType(AudioFxType::AirDropSpawn));
    EXPECT_EQ(sounds->UiAudioLibrary->GetFxByType(AudioFxType::AirDropSpawn).audioType, AudioType::AirDrop);
}

TEST_F(Sounds, EveryTypeHasItsOwnPresetAndEveryModeItsCurve) {
    const AudioSettingsLibrary& library = *Manager().audioSettingsLibrary;
    // Types 0 to 57. A preset that carries the type asked for cannot be a fallback for another;
    // the bound is written by hand and has to grow with the enumeration.
    for (int type = 0; type < 58; ++type)
        EXPECT_EQ(library.GetPresetByType(AudioType(type)).audioType, AudioType(type)) << type;
    const AudioModeLibrary& modes = *game.Hub().gameData->generalSoundLibrary->audioModeLibrary;
    // The curves themselves are not looked at: a missing one would show in the log, which is
    // counted below.
    for (AudioMode mode : {AudioMode::Linear, AudioMode::Custom, AudioMode::FootStep}) modes.GetRolloffMode(mode);
    EXPECT_EQ(CountLogged("Not found animation curve"), 0);
}

} // namespace
} // namespace Torvane
