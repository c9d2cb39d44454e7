/*
 * Lends sound players from a pool. A single sound gets an idle player that stays listed in
 * audioFxPool, while an owner's player moves to otherAudioFxes until ReturnToPool moves it back.
 * Both paths mark the player busy before Init sets it up from the request, so that another search
 * passes it over. The listener and the players' container are created once and kept across scenes,
 * and the interface's clicks share one player reserved on the first enable. On a dedicated server
 * the requests return early and nothing is created.
 */
#include "audio/AudioFxManager.h"

#include "audio/AudioFx.h"
#include "audio/AudioSettings.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SoundSystem.h"
#include "engine/content/Fields.h"
#include "server/ServerMode.h"

#include <algorithm>

namespace Torvane {

REGISTER(AudioFxManager);

void ClickFx::Describe(Fields& f) {
    f("clicksClips", clicksClips);
    f("clicksFxParams", clicksFxParams);
}

void AudioModuleManager::Describe(Fields& f) { f("allowBattleAudio", allowBattleAudio); }

void AudioFxManager::Describe(Fields& f) {
    f("audioListenerPrefab", audioListenerPrefab);
    f("audioFxPrefab", audioFxPrefab);
    f("audioSettingsLibrary", audioSettingsLibrary);
    f("poolCapacity", poolCapacity);
    f("clickFx", clickFx);
    f("audioModuleManager", audioModuleManager);
    f("cuttOffFrequency", cuttOffFrequency);
    f("loopLifeTime", loopLifeTime);
    f("allowMixers", allowMixers);
    f("maxAudioAudibility", maxAudioAudibility);
}

void AudioFxManager::DescribeOperations(Operations& op) {
    op("PlayMainClick", &AudioFxManager::PlayMainClick);
    op("PlayExitClick", &AudioFxManager::PlayExitClick);
    op("PlaySecondaryClick", &AudioFxManager::PlaySecondaryClick);
    op("Mute", &AudioFxManager::Mute);
    op("UnMute", &AudioFxManager::UnMute);
}

void AudioFxManager::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    audioListener = Instantiate(audioListenerPrefab);
    audioListener->Host()->KeepAcrossScenes();
    audioListenerTransform = audioListener->GetTransform();
    poolContainer = SceneObject::Create("poolContainer");
    poolContainer->KeepAcrossScenes();
    StartRoutine(FillPool());
}

// Creates one player per frame to spread the cost. A request that comes before the pool is filled
// may find none free and add its own, so poolCapacity is no upper limit: with 5, two overlapping
// sounds before the first player is made leave 7 in the pool.
Routine AudioFxManager::FillPool() {
    for (int made = 0; made < poolCapacity; ++made) {
        co_await EndOfFrame();
        const Ref<AudioFx> player = MakePlayer();
        audioFxPool.push_back(player);
        player->Disable();
    }
}

void AudioFxManager::WhenEnabled() {
    if (ServerMode::IsDedicatedServer() || clickReserved) return;
    // The component can be enabled more than once. Without this flag each time would reserve
    // another player and lose the handle to the one before.
    clickReserved = true;
    clickFx.clickFxes = ReserveAudioFx(clickFx.clicksFxParams, nullptr, false);
}

void AudioFxManager::WhenDestroyed() {
    // The handle is null if the component was never enabled.
    if (!ServerMode::IsDedicatedServer() && clickFx.clickFxes) clickFx.clickFxes->ReturnToPool();
}

Ref<AudioFx> AudioFxManager::MakePlayer() { return Instantiate(audioFxPrefab, poolContainer); }

Ref<AudioFx> AudioFxManager::GetFreeAudioFx() {
    // Silence alone does not make a player free: one handed out with playOnAwake false is not
    // playing yet, and only busy shows that it is taken.
    for (const Ref<AudioFx>& player : audioFxPool)
        if (!player->IsPlaying() && !player->busy) {
            player->busy = true;
            player->Enable();
            return player;
        }
    const Ref<AudioFx> player = MakePlayer();
    audioFxPool.push_back(player);
    player->busy = true;
    player->Enable();
    return player;
}

// Takes the player out of audioFxPool altogether, so that GetFreeAudioFx cannot lend it to someone
// else while its owner keeps it silent.
Ref<AudioFx> AudioFxManager::GetFreeAudioFxFromPool() {
    Ref<AudioFx> player;
    const auto free =
        std::ranges::find_if(audioFxPool, [](const Ref<AudioFx>& p) { return !p->IsPlaying() && !p->busy; });
    if (free != audioFxPool.end()) {
        // Copied before the erase, which invalidates the iterator.
        player = *free;
        audioFxPool.erase(free);
    } else {
        player = MakePlayer();
    }
    player->busy = true;
    player->Enable();
    player->reserved = true;
    otherAudioFxes.push_back(player);
    return player;
}

Ref<AudioFx> AudioFxManager::GetSpawnAudioFx(AudioFxParam& param, bool playOnAwake) {
    if (ServerMode::IsDedicatedServer()) return nullptr;
    const Ref<AudioFx> player = GetFreeAudioFx();
    player->Init(param, *audioSettingsLibrary, playOnAwake);
    return player;
}

Ref<AudioFx> AudioFxManager::ReserveAudioFx(AudioFxParam& param, Ref<Transform> parent, bool playOnAwake) {
    if (ServerMode::IsDedicatedServer()) return nullptr;
    // A null parent leaves the one already in the request.
    if (parent) param.parent = parent;
    const Ref<AudioFx> player = GetFreeAudioFxFromPool();
    player->Init(param, *audioSettingsLibrary, playOnAwake);
    return player;
}

// Call it once per reservation: the player is added to the pool without a check for whether it is
// there already.
void AudioFxManager::ReturnToPool(Ref<AudioFx> audioFx) {
    if (ServerMode::IsDedicatedServer()) return;
    std::erase(otherAudioFxes, audioFx);
    audioFxPool.push_back(audioFx);
}

void AudioFxManager::SetListenerPosition() {
    if (ServerMode::IsDedicatedServer() || !audioListenerSnapPoint) return;
    // Copies the pose once, so the listener moves only when this is called again.
    audioListenerTransform->SetPose(audioListenerSnapPoint->Position(), audioListenerSnapPoint->Rotation());
}

void AudioFxManager::PlayClick(size_t index) {
    if (ServerMode::IsDedicatedServer() || !clickFx.clickFxes) return;
    // The index runs from 0 to 2; at() throws beyond that.
    clickFx.clickFxes->SwapClipForce(clickFx.clicksClips.at(index));
}

void AudioFxManager::SetMute(float state) {
    // The state is the volume itself: 0 mutes, 1 restores full volume, and a value between them is
    // set as it is.
    if (!ServerMode::IsDedicatedServer()) SoundSystem::Get().volume = state;
}

void AudioFxManager::SetPauseStateOnListener(bool state) {
    if (!ServerMode::IsDedicatedServer()) SoundSystem::Get().paused = state;
}

std::vector<Ref<AudioFx>> AudioFxManager::AudioFxPool() const {
    std::vector<Ref<AudioFx>> used;
    std::ranges::copy_if(audioFxPool, std::back_inserter(used), [](const Ref<AudioFx>& p) { return p->Busy(); });
    return used;
}

std::vector<Ref<AudioFx>> AudioFxManager::AudioFxes() const {
    std::vector<Ref<AudioFx>> used;
    // Tests IsPlaying() where AudioFxPool() tests Busy(): a reserved player is marked busy from
    // the moment it is taken, so Busy() could list silent ones too.
    std::ranges::copy_if(otherAudioFxes, std::back_inserter(used),
                         [](const Ref<AudioFx>& p) { return p->IsPlaying(); });
    return used;
}

} // namespace Torvane
