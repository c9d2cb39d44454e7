#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class MeshRenderer;

// Multiplies a colour into the vertices of some renderers' own copies of their meshes.
class VertexColorRepainter : public Component {
public:
    void Describe(Fields& f) override;

private:
    void WhenCreated() override;

    Color color = Colors::White;
    std::vector<Ref<MeshRenderer>> meshFilters;
    size_t counter = 0;
};

} // namespace Torvane
