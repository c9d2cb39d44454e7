#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Health;

// Marks a training dummy, and holds its health.
class DummyController : public Component {
public:
    Ref<Health> health;

    void Describe(Fields& f) override;
};

// A dummy that walks a straight line and back, a fixed step each frame.
class DummyPatrolController : public DummyController {
public:
    float patrolDistance = 5;
    float travelSpeed = 0.1f;
    float passedDistance = 0;

    void Describe(Fields& f) override;

private:
    void Update() override;
};

} // namespace Torvane
