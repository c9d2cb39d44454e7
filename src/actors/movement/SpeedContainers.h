#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Transform.h"

namespace Torvane {

// The three parts of a glide's heading: the side steer, the camera's pull and the way down.
struct SpeedDirectionContainer {
    Vector3 fallDirection, aimDirection, mainDirection;
    Ref<Transform> playerTransform;

    Vector3 Total() const { return fallDirection + aimDirection + mainDirection; }
    // A sideways step of x in the player's own frame.
    Vector3 TransformVector(float x) const {
        return playerTransform ? playerTransform->TransformDirection(Vector3(x, 0, 0)) : Vector3(x, 0, 0);
    }
};

// How much faster than its base a glide falls: the forward input draws the ratio up, its absence back, within bounds.
class SpeedAccelarationContainer {
public:
    // True when forward input starts to speed the glide, false when it stops.
    Event<bool> OnAccelarated;
    float minSpeedAccelaration = 1, maxSpeedAccelaration = 1, lerpAccelarationSpeed = 0;
    float speedAccelarationRatio = 1;
    float speedSideSpeed = 0;
    float speedMoveDistance = 0;
    bool isSpeedAccelarated = false;

    void Init(float lowerBound, float upperBound, float lerpSpeed, float sideSpeed);
    // y is the forward input of this frame.
    void CalculateSpeedRatio(float y);
    float SpeedAccelarationRatio() const { return speedAccelarationRatio; }
};

} // namespace Torvane
