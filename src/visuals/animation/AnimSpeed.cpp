/*
 * Sums timed modifiers onto a base speed once per UpdateModifiers call; AddModifier and SetSpeed
 * change only the list, so currentSpeed shows them from the next such call.
 */
#include "visuals/animation/AnimSpeed.h"

#include "engine/scene/Time.h"

#include <algorithm>

namespace Torvane {

bool AnimationSpeedModifier::Update() {
    timePassed += Time::Delta();
    // The fade ends at half, not zero: 2 over 1 second is down to 1 when the time is up.
    if (decreasingWithTime) speed = startingSpeed * time / (timePassed + time);
    return timePassed > time;
}

void AnimSpeed::AddModifier(float speed, float time, bool decreasingWithTime) {
    speedModifiers.emplace_back(speed, time, decreasingWithTime);
}

void AnimSpeed::SetSpeed(float speed, float time, bool decreasingWithTime) {
    speedModifiers.clear();
    AddModifier(speed - startingSpeed, time, decreasingWithTime);
}

void AnimSpeed::ResetSpeed() {
    speedModifiers.clear();
    currentSpeed = startingSpeed;
}

void AnimSpeed::UpdateModifiers() {
    currentSpeed = startingSpeed;
    // Going backwards keeps the indices still to visit valid after an erase.
    for (size_t i = speedModifiers.size(); i-- > 0;) {
        currentSpeed = std::clamp(currentSpeed + speedModifiers[i].speed, 0.f, 10.f);
        if (speedModifiers[i].Update()) speedModifiers.erase(speedModifiers.begin() + std::ptrdiff_t(i));
    }
}

} // namespace Torvane
