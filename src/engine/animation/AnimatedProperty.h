#pragma once

#include "engine/maths/Vector.h"

#include <span>

namespace Torvane {

class SceneObject;

// Something about a scene object that clips can drive.
struct AnimatedProperty {
    // How a key's value relates to the value that the object was made with.
    enum class Mode { Replaces, Adds, Scales, Turns };

    const char* name;
    Mode mode;
    // Part of the transform, and so worked out only when somebody reads it.
    bool isPose;
    Vector4 (*read)(const SceneObject&);
    void (*write)(SceneObject&, Vector4);

    static std::span<const AnimatedProperty> All();

    // The value that a key stands for. Rotations are keyed in Euler degrees and held as quaternions.
    Vector4 Resolve(Vector4 key, Vector4 rest) const;
    // Flips a rotation to the side of another, so that the two can be mixed as plain numbers.
    Vector4 Aligned(Vector4 value, Vector4 other) const;
};

} // namespace Torvane
