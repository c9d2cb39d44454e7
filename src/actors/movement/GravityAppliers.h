#pragma once

#include "actors/movement/MoveForce.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Movement;

// Gives an actor that has no movement controller a gravity of its own.
class GravityApplier : public Component {
public:
    float gravitySpeed = 9.81f;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenStarted() override;

    Ref<Movement> movement;
    Shared<GravityMoveForce> gravityMoveForce;
};

// A tester's push: a gravity of its own, and a shove along world forward each time the L key goes down.
class DebugMoveForceApplier : public Component {
private:
    void WhenStarted() override;
    void Update() override;

    Ref<Movement> movement;
};

} // namespace Torvane
