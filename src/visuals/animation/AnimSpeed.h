#pragma once

#include <vector>

namespace Torvane {

// A contribution to an animator's speed that lasts a while, and may fade over it.
class AnimationSpeedModifier {
public:
    float speed = 0, time = 0, timePassed = 0, startingSpeed = 0;
    bool decreasingWithTime = false;

    AnimationSpeedModifier(float speed, float time, bool decreasingWithTime)
        : speed(speed), time(time), startingSpeed(speed), decreasingWithTime(decreasingWithTime) {}

    // Advances it by the frame's time; true once it has run out. It still counted in this frame.
    bool Update();
};

// An animator's playback speed: a base and the newest modifiers on top of it, clamped to 0..10 at each step.
class AnimSpeed {
public:
    float startingSpeed = 1, currentSpeed = 1;
    std::vector<AnimationSpeedModifier> speedModifiers;

    AnimSpeed(float speed = 1) : startingSpeed(speed), currentSpeed(speed) {}

    float Speed() const { return currentSpeed; }
    void AddModifier(float speed, float time, bool decreasingWithTime);
    // Replaces every modifier by one that makes the speed this.
    void SetSpeed(float speed, float time, bool decreasingWithTime);
    void ResetSpeed();
    // Once a frame.
    void UpdateModifiers();
};

} // namespace Torvane
