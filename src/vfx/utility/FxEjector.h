#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class VfxEffect;

// Lets chosen children of an effect finish on their own: ejected, they leave for the effect's parent, keeping their
// pose, and are destroyed after `lifeTime` seconds. They are gone for good, so no pooled template carries one.
class FxEjector : public Component {
public:
    float lifeTime = 2;
    std::vector<Ref<Transform>> objectsToEject;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    virtual void Eject();

protected:
    // Moves each one beside this object, to be destroyed after the given time.
    void EjectAll(const std::vector<Ref<Transform>>& objects, float seconds);
};

// Ejects, then plays the object's "dead" animation.
class FXEjectorAndDeadAnimation : public FxEjector {
public:
    void Eject() override;
};

// Ejects when its effect ends, after telling every particle system here and below to stop looping, so that the
// particles die out.
class FxEjectorAndEnableLopping : public FxEjector {
public:
    Ref<VfxEffect> effect;

    void Describe(Fields& f) override;
    void Eject() override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnEffectDestroyed(Ref<VfxEffect> destroyed);
};

// Also ejects a second set of children at its first frame, with a lifetime of their own.
class FxEjectorStart : public FxEjector {
public:
    float lifeTimeStart = 2;
    std::vector<Ref<Transform>> objectsToEjectStart;

    void Describe(Fields& f) override;

    virtual void EjectStart();

private:
    void WhenStarted() override { EjectStart(); }
};

} // namespace Torvane
