/*
 * Keeps one bar's points between zero and its maximum. Refills, impacts and a lowered maximum all
 * go through SetCurrentHealthPoints, the one place that stores points and raises their change
 * event.
 */
#include "combat/health/HealthBar.h"

#include "engine/maths/Scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane {

void HealthBar::Describe(Fields& f) {
    f("maxHealthPoints", maxHealthPoints);
    f("hpPercentOnResurrect", hpPercentOnResurrect);
    f("hpPercentOnRescue", hpPercentOnRescue);
}

void HealthBar::SetCurrentHealthPoints(float value) {
    if (!std::isfinite(value)) return;
    // The inner max keeps the upper bound from falling below zero, which std::clamp does not
    // allow.
    const float clamped = std::clamp(value, 0.f, std::max(0.f, MaxHealthPoints()));
    if (Approximately(clamped, currentHealthPoints)) return;
    const float old = currentHealthPoints;
    currentHealthPoints = clamped;
    CurrentHealthPointsChanged(old, clamped);
}

float HealthBar::CurrentHealthPoints01() const {
    return MaxHealthPoints() > 0 ? std::clamp(currentHealthPoints / MaxHealthPoints(), 0.f, 1.f) : 0.f;
}

void HealthBar::ReloadHealthPoints(float percent) {
    if (std::isfinite(percent)) SetCurrentHealthPoints(std::clamp(percent, 0.f, 1.f) * MaxHealthPoints());
}

void HealthBar::OverrideMaxHealthPoints(float value) {
    if (!std::isfinite(value)) return;
    const float old = MaxHealthPoints();
    maxHealthPoints.OverrideValue(value);
    // Listeners are told before the points are lowered, so they may still see more points than the
    // new maximum.
    MaxHealthPointsOverrided(old, value);
    if (currentHealthPoints > MaxHealthPoints()) SetCurrentHealthPoints(MaxHealthPoints());
}

void HealthBar::OverrideMaxHealthPointsAndHeal(float value) {
    OverrideMaxHealthPoints(value);
    ReloadHealthPoints(1);
}

float HealthBar::ApplyValueToHealthBar(float& remaining) {
    const float old = currentHealthPoints;
    SetCurrentHealthPoints(old + remaining);
    // Measured after clamping: 10 points and a remaining of -25 give 0 points, -10 taken and -15
    // left for the next bar.
    const float taken = currentHealthPoints - old;
    remaining -= taken;
    return taken;
}

} // namespace Torvane
