#pragma once

#include "audio/libraries/MotionLibraries.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Torvane {

class MotionAudioFx;

// For a test scene: loops a set of clips where it stands, for a tester to step through and to tune while listening.
class AudioTestTrigger : public Component {
public:
    static constexpr float FloatTolerance = 0.01f;

    AudioMotionPreset audioMotionPreset;

    AudioTestTrigger();
    ~AudioTestTrigger() override;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    AudioType GetAudioType() const { return audioType; }
    void SetAudioType(AudioType value);
    void ChangeType(AudioType value);
    float AudioDistance() const { return audioDistance; }
    void SetAudioDistance(float value);
    void PlayNext();
    void PlayPrevious();
    void Pause();
    void Continue();
    MotionAudioFx* Motion() const { return motionAudioFx.get(); }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;

    AudioType audioType = AudioType::Custom;
    std::unique_ptr<MotionAudioFx> motionAudioFx;
    float audioDistance = 0;
};

} // namespace Torvane
