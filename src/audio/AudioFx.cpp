/*
 * Plays one sound at a time on a reusable source. Init copies the parameters into a snapshot,
 * starts the routines that follow the parent and watch a loop, and may go on to PlayAudio, whose
 * routine waits out the delay, applies pitch and fade, and stops a sound that does not loop after
 * its clip's length. The routines share the snapshot, the fade fields and their handles, so an old
 * one must be stopped before its successor starts. A player that is done clears busy and disables
 * its source; on a dedicated server the main entry points do just that and play nothing.
 */
#include "audio/AudioFx.h"

#include "audio/AudioFxManager.h"
#include "audio/AudioRandom.h"
#include "audio/AudioSettings.h"
#include "audio/libraries/GeneralSoundLibrary.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/maths/Color.h"
#include "foundation/DebugUtils.h"
#include "foundation/components/PoolableObject.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"

#include <cmath>

namespace Torvane {

REGISTER(AudioFx);

RandomGenerator& AudioRandom::Generator() {
    // Made at the first call and shared by all callers. The seed is fixed, so each run draws the
    // same sequence.
    static RandomGenerator generator(0x50D);
    return generator;
}

void AudioFx::Describe(Fields& f) {
    f("minPitchValue", minPitchValue);
    f("maxPitchValue", maxPitchValue);
}

void AudioFx::WhenCreated() {
    audioSource = FindComponent<SoundSource>();
    audioLowPassFilter = FindComponent<LowPassFilter>();
    cashedTransform = GetTransform();
    audioFxManager = GameAudio();
    // Without the sound library audioModeLibrary stays null, and InitAudioFx then leaves the
    // source's roll-off as it is.
    if (const Ref<GeneralSoundLibrary> sounds = GameData::Current()->generalSoundLibrary)
        audioModeLibrary = sounds->audioModeLibrary;
}

void AudioFx::Init(AudioFxParam& param, const AudioSettingsLibrary& library, bool playOnAwake) {
    if (ServerMode::IsDedicatedServer()) {
        busy = false;
        return Disable();
    }
    if (InitAudioFx(param, library) && playOnAwake) PlayAudio();
}

bool AudioFx::InitAudioFx(AudioFxParam& param, const AudioSettingsLibrary& library) {
    // Counted before the parent is checked, so a failed attempt counts as a use too.
    ++uses;
    if (!param.Parent()) {
        if (param.audioClip)
            Log::Error("No parent in audiofxParam -> {0}", param.ClipText());
        else
            Log::Error("No parent in audiofxParam ->  Clip is null");
        ResetAudioSett();
        return false;
    }
    // PlaceAtParent below reads setParent from this copy, so it must be made first. It is taken
    // again at the end, to keep whatever InitialSource changes in the parameters.
    audioFxParam = param;
    const AudioSettingsPreset& preset = library.GetPresetByType(param.audioType);
    audioLowPassFilter->cutoffFrequency = preset.CuttOffFrequency();
    audioLowPassFilter->resonance = preset.LowPassResonanseQ();

    // Routines left from the former sound would otherwise move, fade or stop the new one.
    StopEveryRoutine();
    audioSettingsLibrary = &const_cast<AudioSettingsLibrary&>(library);
    busy = true;
    Enable();
    // A player that served another sound may have been muted or detuned.
    audioSource->mute = false;
    audioSource->pitch = 1;

    // Replaces the former snapshot with a fresh one. Parent and start position must be filled in
    // before PlaceAtParent reads them.
    AudioParamsContainer& snapshot = audioParamsContainer.emplace();
    snapshot.delay = param.Delay();
    snapshot.parent = param.parent;
    snapshot.startParentPosition = param.startPosition;
    snapshot.loopLifeTime = param.loopLifeTime;
    snapshot.loopLifetimeMode = param.loopSoundLifetimeMode;
    PlaceAtParent();

    parentPoolable = param.parent->Host()->FindComponent<PoolableObject>();
    if (param.InitialSource(*audioSource, library)) {
        followRoutine = StartRoutine(FollowParent());
        if (param.isLooped) {
            // LoopEnded measures the lifetime from this moment, so it is set before the watcher
            // starts.
            loopStartTime = Time::Now();
            loopRoutine = StartRoutine(WatchLoop());
        }
    }
    snapshot.fadeIn = param.fadeIn;
    snapshot.fadeOut = param.fadeOut;
    snapshot.usePitch = param.usePitch;
    // Despite their names, both values reach the fade routines as seconds.
    snapshot.fadeInProcent = param.fadeInProcent;
    snapshot.fadeOutProcent = param.fadeOutProcent;
    if (audioModeLibrary) audioSource->rollOff = audioModeLibrary->GetRolloffMode(preset.AudioTypeMode());
    audioFxParam = param;
    return true;
}

void AudioFx::PlaceAtParent() {
    const AudioParamsContainer& snapshot = *audioParamsContainer;
    // A sound that is not tied to its parent, or whose parent is gone, sits at the position where
    // it started.
    if (audioFxParam.setParent && snapshot.parent)
        cashedTransform->SetPosition(snapshot.parent->Position());
    else
        cashedTransform->SetPosition(snapshot.startParentPosition);
}

void AudioFx::PlayAudio() {
    if (ServerMode::IsDedicatedServer()) {
        busy = false;
        return Disable();
    }
    // An earlier Play may still be waiting for its clip to end. If a three-second clip is
    // restarted after two seconds, the old wait would cut the new run off after one.
    StopRoutine(playRoutine);
    playRoutine = StartRoutine(Play());
}

Routine AudioFx::Play() {
    const float delay = audioParamsContainer ? audioParamsContainer->delay : 0;
    if (delay > 0) co_await Seconds(delay);
    if (audioParamsContainer && audioParamsContainer->usePitch)
        audioSource->pitch = AudioRandom::Range(minPitchValue, maxPitchValue);
    if (audioParamsContainer && audioParamsContainer->fadeIn) {
        // Both fades write the same speed, end time and volume, so only one may run.
        StopRoutine(fadeRoutine);
        fadeRoutine = StartRoutine(FadeInOver(audioParamsContainer->fadeInProcent));
    }
    audioSource->Play();
    // A loop has no end to wait for; WatchLoop or an outside stop finishes it.
    if (audioSource->loop) co_return;
    // With no clip there is no length to wait for, so the player is released at once.
    if (!audioSource->clip) {
        busy = false;
        Disable();
        co_return;
    }
    co_await Seconds(audioSource->clip->Length());
    StopAudio();
}

// The rates are per frame, so a slow frame ends the fade early.
Routine AudioFx::FadeInOver(float seconds) {
    finishFadeValue = audioFxParam.typeVolume;
    audioSource->volume = 0;
    // Volume per second: 0.8 over 2 seconds gives 0.4, and a frame of 0.05 seconds adds 0.02. Zero
    // seconds gives no speed, and the volume jumps to its goal after the loop.
    fadeSpeed = seconds > 0 ? finishFadeValue / seconds : 0;
    targetTime = Time::Now() + seconds;
    while (targetTime >= Time::Now()) {
        co_await EndOfFrame();
        audioSource->volume += fadeSpeed * Time::Delta();
    }
    // The steps seldom add up to the exact volume, so it is set outright.
    audioSource->volume = finishFadeValue;
}

Routine AudioFx::FadeOutOver(float seconds) {
    // Starts from the present volume, so a sound stopped halfway through its fade-in does not jump
    // before it sinks.
    fadeSpeed = seconds > 0 ? audioSource->volume / seconds : 0;
    targetTime = Time::Now() + seconds;
    while (targetTime >= Time::Now()) {
        audioSource->volume -= fadeSpeed * Time::Delta();
        co_await EndOfFrame();
    }
    audioSource->volume = 0;
    audioSource->Stop();
    // The player stays busy for the whole fade and is released only once it is silent.
    busy = false;
    Disable();
}

void AudioFx::StopAudio() {
    if (ServerMode::IsDedicatedServer()) {
        busy = false;
        return Disable();
    }
    // Ends the wait for the clip's end, which would otherwise call StopAudio a second time.
    StopRoutine(playRoutine);
    // From here on a sound that fades out stays where it is and no longer follows its parent.
    StopRoutine(followRoutine);
    if (audioParamsContainer && audioParamsContainer->fadeOut) {
        StopRoutine(fadeRoutine);
        fadeRoutine = StartRoutine(FadeOutOver(audioParamsContainer->fadeOutProcent));
        return;
    }
    audioSource->Stop();
    busy = false;
    Disable();
}

// Skips the fade-out and drops a waiting clip swap as well, which StopAudio does not.
void AudioFx::StopNow() {
    StopEveryRoutine();
    if (audioSource) audioSource->Stop();
    busy = false;
    Disable();
}

void AudioFx::StopEveryRoutine() {
    for (RoutineHandle* routine : {&playRoutine, &fadeRoutine, &swapRoutine, &followRoutine, &loopRoutine}) {
        StopRoutine(*routine);
        *routine = {};
    }
}

void AudioFx::ResetAudioSett() {
    StopEveryRoutine();
    audioSource->loop = false;
    StopAudio();
    cashedTransform->SetLocalRotation({});
    busy = false;
    Disable();
}

bool AudioFx::ParentGone() const { return !audioParamsContainer || !audioParamsContainer->parent; }

Routine AudioFx::FollowParent() {
    while (!ParentGone()) {
        co_await EndOfFrame();
        // The parent can go during the wait. Without this second test PlaceAtParent would throw
        // the sound back to its start position.
        if (ParentGone()) break;
        PlaceAtParent();
    }
    ResetAudioSett();
}

// Needs the snapshot, which InitAudioFx makes before it starts WatchLoop. A loop begun at 10 with
// a lifetime of 5 is over at the first check past 15, in the two modes that look at time.
bool AudioFx::LoopEnded() const {
    const bool lifetimeOver = Time::Now() > loopStartTime + audioParamsContainer->loopLifeTime;
    switch (audioParamsContainer->loopLifetimeMode) {
    case LoopSoundLifetimeMode::LinkToParent: return ParentGone();
    case LoopSoundLifetimeMode::LinkToLifeTimeValue: return lifetimeOver;
    case LoopSoundLifetimeMode::LinkToParentAndLifeTimeValue: return ParentGone() || lifetimeOver;
    // A parent that has no PoolableObject ends the loop at the first check.
    case LoopSoundLifetimeMode::LinkToPoolableObject: return !parentPoolable || !parentPoolable->IsEnabled();
    }
    return false;
}

Routine AudioFx::WatchLoop() {
    while (!LoopEnded()) co_await NextFrame();
    ResetAudioSett();
}

void AudioFx::ReturnToPool() {
    busy = false;
    Disable();
    reserved = false;
    if (audioFxManager) audioFxManager->ReturnToPool(this);
}

void AudioFx::SwapClip(Ref<SoundClip> clip, bool playAfterReplacament) {
    if (ServerMode::IsDedicatedServer()) {
        busy = false;
        return Disable();
    }
    // A sound that is playing is left to finish first. A newer request replaces one still waiting,
    // so the last clip asked for wins.
    if (IsPlaying()) {
        StopRoutine(swapRoutine);
        swapRoutine = StartRoutine(SwapWhenSilent(clip, playAfterReplacament));
        return;
    }
    audioSource->clip = clip;
    if (playAfterReplacament) PlayAudio();
}

Routine AudioFx::SwapWhenSilent(Ref<SoundClip> clip, bool play) {
    while (audioSource->IsPlaying()) co_await NextFrame();
    audioSource->clip = clip;
    if (play) PlayAudio();
}

void AudioFx::SwapClipForce(Ref<SoundClip> clip) {
    if (ServerMode::IsDedicatedServer()) {
        busy = false;
        return Disable();
    }
    audioSource->clip = clip;
    // PlayAudio also cancels the old clip's timed stop, which would otherwise fall in the middle
    // of the new clip.
    PlayAudio();
}

void AudioFx::PauseAudio() { audioSource->Pause(); }
void AudioFx::UnPauseAudio() { audioSource->Resume(); }
void AudioFx::SwitchMute(bool state) { audioSource->mute = state; }
void AudioFx::SetPosition(Vector3 parentPosition) { cashedTransform->SetPosition(parentPosition); }
void AudioFx::ChangeType(AudioType type) { audioFxParam.ChangeAudioType(*audioSource, type); }
void AudioFx::ChangeDistance(float distance) { audioSource->maxDistance = distance; }
bool AudioFx::IsPlaying() const { return audioSource && audioSource->IsPlaying(); }
void AudioFx::Enable() { audioSource->SetEnabled(true); }

void AudioFx::Disable() {
    // A reserved player keeps its source enabled whoever calls this; busy is cleared by the
    // callers, apart from this.
    if (!reserved) audioSource->SetEnabled(false);
}

std::string AudioFx::NameClip() const {
    // The log lines below always get a name, even before a clip is set.
    return audioSource && audioSource->clip ? audioSource->clip->Id() : std::string("NONE");
}

// Rounded to two places for the logs: 0.456 becomes 45.6, then 46, then 0.46.
float AudioFx::CurrentVolume() const { return std::round(audioSource->volume * 100) / 100; }

std::string AudioFx::LogPriorityData() const {
    const AudioFxParam& r = audioFxParam;
    return fmt::format("Name: {0}  [ Curent Volume: {1}]  [ 3D: {2}]  [ Loop: {3}]  [ Priority: {4}]  [ Type: {5}]"
                       "  [ FadeIn: {6}]  [ FadeOut: {7}]  [ Max Distance: {8}]",
                       NameClip(), CurrentVolume(), FormatBool(r.is3D), FormatBool(r.isLooped), r.priority,
                       EnumName(r.audioType), FormatBool(r.fadeIn), FormatBool(r.fadeOut), r.maxDistanceVolume);
}

std::string AudioFx::LogBaseData() const {
    const AudioFxParam& r = audioFxParam;
    return fmt::format("Name: {0}  [ Base Volume: {1}]  [ Curent Volume: {2}]  [ 3D: {3}]  [ Loop: {4}]"
                       "  [ Max Distance: {5}]{6}{7}]",
                       NameClip(), r.typeVolume, CurrentVolume(), FormatBool(r.is3D), FormatBool(r.isLooped),
                       r.maxDistanceVolume, DebugUtils::AddColorTag("  [ Pitch: ", Colors::Red), audioSource->pitch);
}

} // namespace Torvane
