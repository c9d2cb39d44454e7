#pragma once

#include "engine/maths/Color.h"

namespace Torvane {

class Fields;

// The glow along an actor's edges.
struct Rim {
    float power = 0;
    Color color = Colors::White;

    void Describe(Fields& f);
};

} // namespace Torvane
