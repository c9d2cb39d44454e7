#pragma once

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/Keyframes.h"
#include "engine/content/Asset.h"
#include "engine/core/Data.h"

#include <string>
#include <vector>

namespace Torvane {

// Keys for the objects below an animator, and the calls that it makes on the way.
class MotionClip : public Asset {
public:
    struct Track {
        // The name of an object below the animator; "." is the animator's own.
        std::string target;
        // Null if the target is a parameter of the graph.
        const AnimatedProperty* property = nullptr;
        Keyframes keys;
    };

    // Calls an operation of the components beside the animator.
    struct Cue {
        float time = 0;
        std::string call;
        Data argument;

        void Describe(Fields& f);
    };

    void Describe(Fields& f) override;
    void OnValidate() override;

    float Length() const { return length; }
    bool IsLooping() const { return loop; }
    const std::vector<Track>& Tracks() const { return tracks; }
    const std::vector<Cue>& Cues() const { return events; }
    // Progress counts passes through the clip.
    Vector4 Sample(const Track& track, float progress) const;

private:
    void ReadTracks(const FieldSource& source, const AnimatedProperty* property);

    float length = 0;
    bool loop = false;
    Easing easing = Easing::Smooth;
    std::vector<Track> tracks;
    std::vector<Cue> events;
};

} // namespace Torvane
