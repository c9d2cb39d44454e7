/*
 * Builds the requests for movement sounds from authored clip lists, chosen by surface where a
 * library has several. SetUp comes first: it fixes sound type and positioning and, for surface
 * libraries, fills the index that Find reads. GetMotions then picks a preset, refills the
 * library's own request list with its clips and returns a copy, so later calls do not alter a list
 * already handed out. The fall sound and the mapping to enemy sound types stand apart from this
 * path.
 */
#include "audio/libraries/MotionLibraries.h"

#include "engine/audio/SoundClip.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Torvane {

REGISTER(BaseAudioMotionLibrary);
REGISTER(AudioMotionLibrary);
REGISTER(AudioMotionSimpleLibrary);
REGISTER(AudioHumanoidLibrary);
REGISTER(AudioAirMotionLibrary);

void AudioMotionPreset::Describe(Fields& f) {
    f("name", name);
    f("textureType", textureType);
    f("motionClips", motionClips);
}

void BaseAudioMotionLibrary::Describe(Fields& f) {
    f("audioMotionPreset", audioMotionPreset);
    f("currentAudioType", currentAudioType);
    f("is3D", is3D);
}

void BaseAudioMotionLibrary::Rebuild(int count) {
    // Every element is replaced by a default one, so no clip from an earlier call survives. A
    // negative count is treated as 0 and gives an empty list.
    motionAudioFxParam.assign(size_t(std::max(count, 0)), AudioFxParam());
    for (AudioFxParam& request : motionAudioFxParam) {
        request.is3D = is3D;
        request.setParent = false;
        request.audioType = currentAudioType;
        request.isLooped = false;
    }
}

std::vector<AudioFxParam> BaseAudioMotionLibrary::WithClips(const AudioMotionPreset& preset) {
    // One request is made per clip, which keeps the index below valid in both lists. LastMotions
    // shows this result until the next rebuild.
    Rebuild(preset.Capacity());
    for (size_t i = 0; i < motionAudioFxParam.size(); ++i) motionAudioFxParam[i].SetClip(preset.motionClips[i]);
    return motionAudioFxParam;
}

void BaseAudioMotionLibrary::SetUp(AudioType type, bool positioned) {
    currentAudioType = type;
    is3D = positioned;
    // This only sizes and configures the requests; the clips are set in WithClips, which rebuilds
    // the list anyway.
    Rebuild(audioMotionPreset.Capacity());
}

std::vector<AudioFxParam> BaseAudioMotionLibrary::GetMotions() { return WithClips(audioMotionPreset); }

void AudioMotionLibrary::Describe(Fields& f) {
    BaseAudioMotionLibrary::Describe(f);
    f("defaultTexture", defaultTexture);
    f("audioMotionPresets", audioMotionPresets);
}

const AudioMotionPreset* AudioMotionLibrary::Find(TextureSignature textureType) const {
    // Nothing is found before SetUp. The map holds positions in audioMotionPresets, so reordering
    // or shortening that list afterwards would lead to the wrong preset or past the end.
    const auto found = cachedAudioMotionPresets.find(textureType);
    return found == cachedAudioMotionPresets.end() ? nullptr : &audioMotionPresets[found->second];
}

int AudioMotionLibrary::Capacity() const {
    // This can differ from the number of requests that GetMotions gives: four Grass clips and six
    // for the default surface make 4 here and 6 there. Without a Grass preset it is 0.
    const AudioMotionPreset* grass = Find(TextureSignature::Grass);
    return grass ? grass->Capacity() : 0;
}

int AudioMotionLibrary::GetMaxCapacity() const {
    // The result is enough room for the clips of any indexed surface, and MotionMoveAFx sizes its
    // clip list by it. Presets with 2, 5 and 3 clips give 5.
    int most = 0;
    for (const auto& [surface, index] : cachedAudioMotionPresets)
        most = std::max(most, audioMotionPresets[index].Capacity());
    return most;
}

void AudioMotionLibrary::SetUp(AudioType type, bool positioned) {
    // A surface keeps the first preset indexed for it, as try_emplace does not overwrite.
    for (size_t i = 0; i < audioMotionPresets.size(); ++i)
        if (!cachedAudioMotionPresets.try_emplace(audioMotionPresets[i].textureType, i).second) break;
    currentAudioType = type;
    is3D = positioned;
    const AudioMotionPreset* fallback = Find(defaultTexture);
    // The size follows defaultTexture, whereas Capacity follows Grass.
    Rebuild(fallback ? fallback->Capacity() : 0);
}

std::vector<AudioFxParam> AudioMotionLibrary::GetMotions() {
    const AudioMotionPreset* fallback = Find(defaultTexture);
    // Callers must cope with an empty list; MotionMoveAFx then takes type and positioning from the
    // library itself.
    if (!fallback) {
        Log::Warning("AudioMotionLibrary don't have default texture preset");
        return {};
    }
    return WithClips(*fallback);
}

std::vector<AudioFxParam> AudioMotionLibrary::GetMotions(TextureSignature textureType) {
    // What decides is whether the surface has a preset, not whether that preset has clips: one
    // with an empty clip list gives no requests and does not fall back.
    if (const AudioMotionPreset* preset = Find(textureType)) return WithClips(*preset);
    // Without the default surface either, the movement is silent.
    const AudioMotionPreset* fallback = Find(defaultTexture);
    return fallback ? WithClips(*fallback) : std::vector<AudioFxParam>();
}

void AudioHumanoidLibrary::Describe(Fields& f) {
    f("currentAudioType", currentAudioType);
    f("is3D", is3D);
    f("rayCastStepMaterialLength", rayCastStepMaterialLength);
    f("forwardMoveContainer", forwardMoveContainer);
    f("backMoveContainer", backMoveContainer);
    f("sideMoveContainer", sideMoveContainer);
    f("jumpMotionLibrary", jumpMotionLibrary);
    f("landingMotionLibrary", landingMotionLibrary);
    f("landingMotionLibrary2", landingMotionLibrary2);
    f("dashMotionLibrary", dashMotionLibrary);
    f("jumpDoubleMotionLibrary", jumpDoubleMotionLibrary);
    f("damageClipContainer", damageClipContainer);
}

void AudioHumanoidLibrary::SetUp() {
    // Replaces the type and positioning each library was authored with by those of this actor.
    // Libraries that are not set are skipped, and damageClipContainer is not touched.
    for (const Ref<BaseAudioMotionLibrary>& library : std::initializer_list<Ref<BaseAudioMotionLibrary>>{
             forwardMoveContainer, backMoveContainer, sideMoveContainer, jumpMotionLibrary, landingMotionLibrary,
             dashMotionLibrary, jumpDoubleMotionLibrary, landingMotionLibrary2})
        if (library) library->SetUp(currentAudioType, is3D);
}

void AudioAirMotionLibrary::Describe(Fields& f) { f("fallAudioFxParam", fallAudioFxParam); }

AudioFxParam& AudioAirMotionLibrary::GetFallAudioMotion(Ref<Transform> parentTransform, float delay) {
    // One request serves all callers. A second call changes the delay and parent seen through the
    // first call's reference, so use or copy the request before calling again.
    fallAudioFxParam.delay = delay;
    fallAudioFxParam.parent = parentTransform;
    return fallAudioFxParam;
}

AudioType AudioContainerUtils::GetEnemyAudioType(AudioType audioType) {
    switch (audioType) {
    case AudioType::CastProjectile: return AudioType::EnemyCastProjectile;
    case AudioType::Explosion: return AudioType::EnemyExplosion;
    case AudioType::LoopProjectile: return AudioType::EnemyLoopProjectile;
    case AudioType::EffectSpell: return AudioType::EnemyEffectSpell;
    case AudioType::SelfCast: return AudioType::EnemySelfCast;
    case AudioType::SelfEffect: return AudioType::EnemySelfEffect;
    case AudioType::Chargeable: return AudioType::EnemyChargeable;
    case AudioType::Enduring: return AudioType::EnemyEnduring;
    case AudioType::WorkTimeEffect: return AudioType::EnemyWorkTimeEffect;
    case AudioType::WorkOutEffect: return AudioType::EnemyWorkOutEffect;
    case AudioType::WorkStartEffect: return AudioType::EnemyWorkStartEffect;
    case AudioType::SlowLoop: return AudioType::EnemySlowLoop;
    case AudioType::SimpleCast: return AudioType::EnemySimpleCast;
    case AudioType::FireBallCast: return AudioType::EnemyFireBallCast;
    case AudioType::FreezeExplosion: return AudioType::EnemyFreezeExplosion;
    case AudioType::SimpleAttackExplosion: return AudioType::EnemySimpleAttackExplosion;
    // Enemy types land here too, so mapping twice keeps the value but logs: Explosion gives
    // EnemyExplosion, which then gives itself with a warning.
    default: Log::Warning("Not found enemy audio type for {0}", EnumName(audioType)); return audioType;
    }
}

} // namespace Torvane
