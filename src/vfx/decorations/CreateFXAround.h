#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

// Sets `count` copies of an effect in a ring of radius `distance` about its object, under it, at its first frame.
class CreateFXAround : public Component {
public:
    Ref<SceneObject> VFXpref;
    int count = 0;
    float distance = 1;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
};

} // namespace Torvane
