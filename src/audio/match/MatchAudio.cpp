/*
 * Plays one sound when an airdrop chest spawns and another when the game starts. Both controllers
 * get their player from the audio manager in WhenStarted and subscribe to an event that plays it
 * later; on destruction they unsubscribe and stop it. The airdrop player is reserved and handed
 * back, while the battle player is touched only as long as its use number is the one noted at the
 * start.
 */
#include "audio/match/MatchAudio.h"

#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/libraries/GeneralSoundLibrary.h"
#include "items/chests/Chest.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"

namespace Torvane {
REGISTER(AirdropAudioController);
REGISTER(BattleAudioController);

void AirdropAudioController::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    const Ref<GeneralSoundLibrary> sounds = GameData::Current()->generalSoundLibrary;
    const Ref<AudioFxManager> manager = GameAudio();
    // The interface library must have been through Init for the airdrop's preset to be found. If a
    // part is missing, no player is reserved and PlayAirDrop does nothing.
    if (sounds && sounds->UiAudioLibrary && manager)
        airdropAudioFx = manager->ReserveAudioFx(sounds->UiAudioLibrary->GetFxByType(AudioFxType::AirDropSpawn),
                                                 GetTransform(), false);
    if (const Ref<ChestManager> chests = ChestManager::Current())
        chests->OnChestSpawned.Add(this, &AirdropAudioController::PlayAirDrop);
}

void AirdropAudioController::PlayAirDrop(Ref<Chest> chest) {
    // Chests of any other rarity are ignored.
    if (chest && chest->rarity == ChestRarity::Airdrop && airdropAudioFx) airdropAudioFx->PlayAudio();
}

// The reserved player is stopped and handed back with the controller: a map unloaded would otherwise keep it.
void AirdropAudioController::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    // Unsubscribing comes before the early return below, so it also happens when no player was
    // reserved.
    if (const Ref<ChestManager> chests = ChestManager::Current())
        chests->OnChestSpawned.Remove(this, &AirdropAudioController::PlayAirDrop);
    if (!airdropAudioFx) return;
    airdropAudioFx->StopAudio();
    airdropAudioFx->ReturnToPool();
    airdropAudioFx = nullptr;
}

void BattleAudioController::Describe(Fields& f) { f("audioFxParam", audioFxParam); }

void BattleAudioController::WhenCreated() {
    const Ref<AudioFxManager> manager = GameAudio();
    // Without a manager the component stays enabled, and WhenStarted then returns early.
    if (manager && !manager->audioModuleManager.AllowBattleAudio()) SetEnabled(false);
}

void BattleAudioController::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    const Ref<AudioFxManager> manager = GameAudio();
    if (!manager) return;
    // A parent already set in the request is kept.
    if (!audioFxParam.parent) audioFxParam.parent = GetTransform();
    audioFx = manager->GetSpawnAudioFx(audioFxParam, false);
    // Marks this particular use of the player. If it is 7 here and the player later reports 8,
    // another sound has it, and neither GameStarted nor WhenDestroyed touches it. Both values are
    // stored before subscribing because GameStarted reads them.
    if (audioFx) ownUse = audioFx->Uses();
    const Ref<GameModeManager> modes = MatchModes();
    if (modes) modes->onGameStarted.WaitEvent(this, &BattleAudioController::GameStarted);
}

void BattleAudioController::GameStarted() {
    const Ref<GameModeManager> modes = MatchModes();
    // Leaves the event before playing, so a further start event does not play the sound again.
    if (modes) modes->onGameStarted.StopWaitEvent(this, &BattleAudioController::GameStarted);
    if (audioFx && audioFx->Uses() == ownUse) audioFx->PlayAudio();
}

// Its player would otherwise play on into the menu, a loop for ever.
void BattleAudioController::WhenDestroyed() {
    const Ref<GameModeManager> modes = MatchModes();
    // Needed when the game never started, since GameStarted has then not unsubscribed.
    if (modes) modes->onGameStarted.StopWaitEvent(this, &BattleAudioController::GameStarted);
    if (audioFx && audioFx->Uses() == ownUse) audioFx->StopAudio();
    audioFx = nullptr;
}

} // namespace Torvane
