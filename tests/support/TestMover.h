#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace Torvane {

// Moves its object at a steady velocity in every frame, as a character's movement would.
class TestMover : public Component {
public:
    Vector3 velocity;

private:
    void Update() override { GetTransform()->SetPosition(GetTransform()->Position() + velocity * Time::Delta()); }
};

} // namespace Torvane
