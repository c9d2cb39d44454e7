#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Torvane {

class Material;

// Materials whose shaders are worth compiling ahead, so that their first use does not stall a frame.
class ShaderCollection : public Asset {
public:
    void Describe(Fields& f) override;

    // Does nothing in a process that does not draw.
    void WarmUp();
    bool IsWarmedUp() const { return warmedUp; }

private:
    std::vector<Ref<Material>> materials, skinnedMaterials;
    bool warmedUp = false;
};

} // namespace Torvane
