#pragma once

#include "audio/AudioFxParam.h"
#include "audio/surfaces/TerrainSurfaces.h"
#include "engine/content/Asset.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

// The clips of one movement on one surface.
struct AudioMotionPreset {
    std::string name;
    TextureSignature textureType = TextureSignature::Grass;
    std::vector<Ref<SoundClip>> motionClips = std::vector<Ref<SoundClip>>(2);

    void Describe(Fields& f);
    int Capacity() const { return int(motionClips.size()); }
};

// The sounds of one movement, whatever the surface. Each call hands out new requests.
class BaseAudioMotionLibrary : public Asset {
public:
    AudioMotionPreset audioMotionPreset;
    AudioType currentAudioType = AudioType::Footstep;
    bool is3D = true;

    void Describe(Fields& f) override;

    virtual int Capacity() const { return audioMotionPreset.Capacity(); }
    virtual void SetUp(AudioType type, bool positioned);
    virtual std::vector<AudioFxParam> GetMotions();
    virtual int GetMaxCapacity() const { return audioMotionPreset.Capacity(); }

    const std::vector<AudioFxParam>& LastMotions() const { return motionAudioFxParam; }

protected:
    void Rebuild(int count);
    std::vector<AudioFxParam> WithClips(const AudioMotionPreset& preset);

    std::vector<AudioFxParam> motionAudioFxParam;
};

// The same, with clips of their own for each surface.
class AudioMotionLibrary : public BaseAudioMotionLibrary {
public:
    TextureSignature defaultTexture = TextureSignature::Ground;
    std::vector<AudioMotionPreset> audioMotionPresets;

    void Describe(Fields& f) override;

    // The Grass clips, whatever the default.
    int Capacity() const override;
    void SetUp(AudioType type, bool positioned) override;
    // Those of the default surface; none, with a warning, if it has no clips.
    std::vector<AudioFxParam> GetMotions() override;
    // A surface without clips of its own takes the default's.
    std::vector<AudioFxParam> GetMotions(TextureSignature textureType);
    int GetMaxCapacity() const override;

private:
    const AudioMotionPreset* Find(TextureSignature textureType) const;

    // Indices into the list.
    std::map<TextureSignature, size_t> cachedAudioMotionPresets;
};

class AudioMotionSimpleLibrary : public BaseAudioMotionLibrary {};

// How one kind of actor sounds as it moves and is hurt.
class AudioHumanoidLibrary : public Asset {
public:
    AudioType currentAudioType = AudioType::Footstep;
    bool is3D = true;
    float rayCastStepMaterialLength = 1;
    Ref<AudioMotionLibrary> forwardMoveContainer, backMoveContainer, sideMoveContainer;
    Ref<AudioMotionLibrary> jumpMotionLibrary, landingMotionLibrary, landingMotionLibrary2, dashMotionLibrary;
    Ref<BaseAudioMotionLibrary> jumpDoubleMotionLibrary;
    Ref<AudioClipContainer> damageClipContainer;

    void Describe(Fields& f) override;
    void SetUp();
};

// The sound of a long fall.
class AudioAirMotionLibrary : public Asset {
public:
    AudioFxParam fallAudioFxParam;

    void Describe(Fields& f) override;
    // Writes both into its own request, which it gives.
    AudioFxParam& GetFallAudioMotion(Ref<Transform> parentTransform, float delay);
};

namespace AudioContainerUtils {
// The kind of sound that others hear of a player's: warns and keeps a kind that has no such variant.
AudioType GetEnemyAudioType(AudioType audioType);
} // namespace AudioContainerUtils

} // namespace Torvane
