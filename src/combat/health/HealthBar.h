#pragma once

#include "engine/content/Described.h"
#include "engine/core/Event.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

// One bar of hit points: the base bar, the extra bar above it, or the bar of a downed actor.
struct HealthBar {
    Event<float, float> MaxHealthPointsOverrided;
    // Old and new points.
    Event<float, float> CurrentHealthPointsChanged;
    RemoteSettableModifiableFloat maxHealthPoints{"max_hp", 100};
    RemoteSettableFloat hpPercentOnResurrect{"hp_percent_on_resurrect", 1};
    RemoteSettableFloat hpPercentOnRescue{"hp_percent_on_rescue", 1};

    void Describe(Fields& f);

    float MaxHealthPoints() const { return maxHealthPoints; }
    float CurrentHealthPoints() const { return currentHealthPoints; }
    // Clamped to the maximum. A value that is not finite is dropped: it would pass every clamp.
    void SetCurrentHealthPoints(float value);
    float CurrentHealthPoints01() const;
    bool IsFullHp() const { return currentHealthPoints >= MaxHealthPoints(); }

    void ReloadHealthPoints(float percent);
    // Lowers the points to a smaller maximum, and never heals.
    void OverrideMaxHealthPoints(float value);
    void OverrideMaxHealthPointsAndHeal(float value);
    // Takes what it can of `remaining`, which keeps the rest, and tells what it took.
    float ApplyValueToHealthBar(float& remaining);

private:
    float currentHealthPoints = 0;
};

} // namespace Torvane
