/*
 * Plays an owner's movement and other changing sounds through a single reserved player whose clip
 * is swapped for each sound. MotionAudioFx works on a fixed clip list, while MotionMoveAFx takes
 * its clips from a motion library and can exchange them later. Both remember the last index, to
 * step on from it or to avoid a repeat, and move the player to the owner before a new clip starts.
 * Without a manager, or after Deactivate, there is no player and the playback calls do nothing.
 */
#include "audio/players/MotionPlayers.h"

#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/AudioRandom.h"
#include "audio/libraries/MotionLibraries.h"
#include "engine/audio/SoundSource.h"
#include "shell/GameHubs.h"

#include <algorithm>

namespace Torvane {
MotionAudioFx::MotionAudioFx(Ref<Transform> parent, const AudioClipContainer& clipContainer)
    : audioFxParam(clipContainer), parent(parent), clips(clipContainer.clips) {
    Reserve();
}

// The parameter clips hides the member of that name and has been moved from, so the body must not
// read it. Reserve sees the filled member.
MotionAudioFx::MotionAudioFx(Ref<Transform> parent, AudioType audioType, std::vector<Ref<SoundClip>> clips, bool isLoop)
    : audioFxParam(true, false), parent(parent), clips(std::move(clips)) {
    audioFxParam.audioType = audioType;
    audioFxParam.isLooped = isLoop;
    Reserve();
}

void MotionAudioFx::Reserve() {
    audioFxParam.parent = parent;
    if (parent) audioFxParam.startPosition = parent->Position();
    if (!clips.empty()) audioFxParam.SetClip(clips[0]);
    if (const Ref<AudioFxManager> manager = GameAudio())
        currentMotion = manager->ReserveAudioFx(audioFxParam, nullptr, false);
}

// The player was placed once, when it was reserved: each clip starts from where the owner stands now.
void MotionAudioFx::Restart(int index) {
    if (!currentMotion || clips.empty()) return;
    // The index must lie within clips. It is recorded only when there is a player, so a call
    // without one does not advance the sequence.
    id = index;
    if (parent) currentMotion->SetPosition(parent->Position());
    currentMotion->SwapClipForce(clips[size_t(id)]);
}

void MotionAudioFx::PlayNext() {
    const int n = int(clips.size());
    if (n == 0) return;
    int i = AudioRandom::Range(0, n);
    // Avoids the same clip twice in a row: with three clips, a repeated 2 becomes 0 and a repeated
    // 0 becomes 1. A single clip has to repeat.
    if (i == id && n >= 2) i = i == 0 ? 1 : 0;
    Restart(i);
}

void MotionAudioFx::PlayNextNoRandom() {
    // Wraps at the end: with three clips, 2 is followed by 0.
    if (!clips.empty()) Restart(id + 1 >= int(clips.size()) ? 0 : id + 1);
}

void MotionAudioFx::PlayPrevious() {
    // Wraps at the start: with three clips, 0 is followed by 2.
    if (!clips.empty()) Restart(id - 1 < 0 ? int(clips.size()) - 1 : id - 1);
}

void MotionAudioFx::StopAll() {
    if (currentMotion) currentMotion->StopAudio();
}

void MotionAudioFx::Pause() {
    if (currentMotion) currentMotion->PauseAudio();
}

void MotionAudioFx::UnPause() {
    if (currentMotion) currentMotion->UnPauseAudio();
}

// The sound is stopped before the player goes back to the pool. Clearing the reference makes a
// second call do nothing and keeps this object off a player that others may use.
void MotionAudioFx::Deactivate() {
    if (!currentMotion) return;
    currentMotion->StopAudio();
    currentMotion->ReturnToPool();
    currentMotion = nullptr;
}

void MotionAudioFx::ChangeType(AudioType audioType) {
    if (currentMotion) currentMotion->ChangeType(audioType);
}

void MotionAudioFx::ChangeDistance(float distance) {
    if (currentMotion) currentMotion->ChangeDistance(distance);
}

float MotionAudioFx::CurrentDistance() const {
    // Gives 0 both without a player and for a player without a source.
    return currentMotion && currentMotion->Source() ? currentMotion->Source()->maxDistance : 0;
}

MotionMoveAFx::MotionMoveAFx(BaseAudioMotionLibrary& audioMotionLibrary, Ref<Transform> parent, bool isLocal)
    : parent(parent), isLocal(isLocal) {
    const std::vector<AudioFxParam> requests = audioMotionLibrary.GetMotions();
    // Sized for the largest surface, so that InitMotions can bring in another surface's clips
    // without growing the list.
    clips.resize(size_t(std::max(audioMotionLibrary.GetMaxCapacity(), int(requests.size()))));
    for (size_t i = 0; i < requests.size(); ++i) clips[i] = requests[i].audioClip;
    // Only the first activeLength clips are drawn. With four Grass clips and six for the default
    // surface, clips holds six and PlayNext uses the first four until InitMotions sets a new
    // length.
    activeLength = std::min(audioMotionLibrary.Capacity(), int(clips.size()));
    if (!requests.empty()) {
        // The first request supplies the settings for the reserved player; an empty list leaves
        // only the library's type and positioning to go by.
        audioFxParam = requests.front();
    } else {
        audioFxParam.audioType = audioMotionLibrary.currentAudioType;
        audioFxParam.is3D = audioMotionLibrary.is3D;
    }
    audioFxParam.parent = parent;
    if (parent) audioFxParam.startPosition = parent->Position();
    if (!clips.empty()) audioFxParam.SetClip(clips[0]);
    if (const Ref<AudioFxManager> manager = GameAudio())
        currentMotion = manager->ReserveAudioFx(audioFxParam, nullptr, false);
}

void MotionMoveAFx::PlayNext(bool forceReplacement) {
    if (!currentMotion || activeLength <= 0) return;
    int i = AudioRandom::Range(0, activeLength);
    // A repeat moves to the next clip. At the last index there is none: with up to two clips it
    // goes to 0, and with four, index 3 draws again from 0 and 1. A single clip repeats.
    if (i == id) i = i < activeLength - 1 ? i + 1 : activeLength <= 2 ? 0 : AudioRandom::Range(0, activeLength - 2);
    if (parent) currentMotion->SetPosition(parent->Position());
    id = i;
    if (forceReplacement)
        currentMotion->SwapClipForce(clips[size_t(i)]);
    else
        currentMotion->SwapClip(clips[size_t(i)], true);
}

void MotionMoveAFx::InitMotions(const std::vector<AudioFxParam>& requests) {
    // The list never shrinks. If three requests arrive for six slots, slots 3 to 5 keep old clips,
    // but PlayNext draws only below activeLength. An empty list sets it to 0 and silences
    // PlayNext.
    activeLength = int(requests.size());
    if (clips.size() < requests.size()) clips.resize(requests.size());
    for (size_t i = 0; i < requests.size(); ++i) clips[i] = requests[i].audioClip;
    // With no requests the player keeps its present clip.
    if (currentMotion && !requests.empty()) currentMotion->SwapClip(requests.front().audioClip, false);
}

bool MotionMoveAFx::IsPlayingAny() const { return currentMotion && currentMotion->IsPlaying(); }

void MotionMoveAFx::StopAll() {
    if (currentMotion) currentMotion->StopAudio();
}

void MotionMoveAFx::Pause() {
    if (currentMotion) currentMotion->PauseAudio();
}

void MotionMoveAFx::Continue() {
    if (currentMotion) currentMotion->UnPauseAudio();
}

void MotionMoveAFx::SwitchWalkMode(bool state) {
    if (!currentMotion) return;
    // The same switch acts differently by owner: a local one has its low pass switched, any other
    // its mute.
    if (isLocal)
        currentMotion->SwitchedLowPass(state);
    else
        currentMotion->SwitchMute(state);
}

// PlayNext, InitMotions and the rest check for the player, so they may still be called after this.
void MotionMoveAFx::Deactivate() {
    if (!currentMotion) return;
    currentMotion->StopAudio();
    currentMotion->ReturnToPool();
    currentMotion = nullptr;
}

} // namespace Torvane
