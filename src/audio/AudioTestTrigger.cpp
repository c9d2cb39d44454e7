/*
 * Drives one MotionAudioFx, which is created and started in WhenStarted and deactivated when the
 * trigger is destroyed. Before that start, the setters only store their values and the playback
 * calls do nothing.
 */
#include "audio/AudioTestTrigger.h"

#include "audio/players/MotionPlayers.h"

#include <cmath>

namespace Torvane {

REGISTER(AudioTestTrigger);

AudioTestTrigger::AudioTestTrigger() = default;
// Defined here, where MotionAudioFx is complete, because the unique_ptr needs the full type to
// delete it.
AudioTestTrigger::~AudioTestTrigger() = default;

void AudioTestTrigger::Describe(Fields& f) {
    f("audioType", audioType);
    f("audioMotionPreset", audioMotionPreset);
}

void AudioTestTrigger::DescribeOperations(Operations& op) {
    op("PlayNext", &AudioTestTrigger::PlayNext);
    op("PlayPrevious", &AudioTestTrigger::PlayPrevious);
    op("Pause", &AudioTestTrigger::Pause);
    op("Continue", &AudioTestTrigger::Continue);
}

void AudioTestTrigger::WhenStarted() {
    motionAudioFx = std::make_unique<MotionAudioFx>(GetTransform(), audioType, audioMotionPreset.motionClips, true);
    PlayNext();
    // Read after the start, so that later changes are compared with the distance really in use.
    audioDistance = motionAudioFx->CurrentDistance();
}

// The player goes back with the trigger: one left held would be lost to the pool with every scene.
void AudioTestTrigger::WhenDestroyed() {
    if (motionAudioFx) motionAudioFx->Deactivate();
}

void AudioTestTrigger::SetAudioType(AudioType value) {
    if (value == audioType) return;
    audioType = value;
    ChangeType(value);
}

// Leaves audioType as it was; SetAudioType is the call that stores it.
void AudioTestTrigger::ChangeType(AudioType value) {
    if (motionAudioFx) motionAudioFx->ChangeType(value);
}

void AudioTestTrigger::SetAudioDistance(float value) {
    // A skipped value is not stored, so small steps still add up: from 33, 33.005 is ignored, but
    // 33.02 after it goes through.
    if (std::abs(value - audioDistance) <= FloatTolerance) return;
    audioDistance = value;
    if (motionAudioFx) motionAudioFx->ChangeDistance(value);
}

void AudioTestTrigger::PlayNext() {
    if (motionAudioFx) motionAudioFx->PlayNextNoRandom();
}

void AudioTestTrigger::PlayPrevious() {
    if (motionAudioFx) motionAudioFx->PlayPrevious();
}

void AudioTestTrigger::Pause() {
    if (motionAudioFx) motionAudioFx->Pause();
}

void AudioTestTrigger::Continue() {
    if (motionAudioFx) motionAudioFx->UnPause();
}

} // namespace Torvane
