#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class BaseController;

// A pair of effects held in an actor's hands, hidden until something shows them.
class OverloadHandVFX : public Component {
public:
    Ref<BaseController> baseController;
    Ref<SceneObject> overloadHandEffectPrefab;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    // Shows or hides both hand effects.
    void ShowEffects(bool state);
    // Takes the overload's figures, which the hands do not show.
    void ShowOverloadState(float current, float most);

    const std::vector<Ref<SceneObject>>& Effects() const { return effects; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    // Takes the hands once the actor's body has brought them.
    void CreateEffects();

    std::vector<Ref<SceneObject>> effects;
    bool waitingForHands = false;
};

} // namespace Torvane
