#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

// Gives its object's mesh materials of its own, and cuts mesh or decal off entirely until a fader brings it back.
class SingleMaterial : public Component {
public:
    void Describe(Fields& f) override;

private:
    void WhenCreated() override;

    bool cutoff_max = true;
};

} // namespace Torvane
