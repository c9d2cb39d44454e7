#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

namespace Torvane {

class CapsuleMover;

NAMED_ENUM(FxStepOrientation, int32_t, Left, Right);

// Leaves footprints under a walking character, left and right in turn, each for a while. Standing still leaves none.
class FxStep : public Component {
public:
    using Orientation = FxStepOrientation;

    Ref<SceneObject> stepPref;
    Vector3 size{0.1f};
    float distanceBetweenFeet = 0.3f;
    // Degrees each foot turns outwards.
    float angleRotationFeet = 5;
    float lifeTime = 2;
    // Seconds between two looks at the character.
    float playbackFrequency = 0.3f;

    void Describe(Fields& f) override;
    Orientation CurrentOrientation() const { return currentOrientation; }

private:
    void WhenStarted() override;
    Routine Footprints();
    void PlaceFootprint();

    Orientation currentOrientation = Orientation::Left;
    Ref<CapsuleMover> characterController;
    Vector3 lastPosition{0};
};

} // namespace Torvane
