#pragma once

#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"

#include <vector>

namespace Torvane {

// Renderers that an effect changes together. Empty entries are skipped.
using RendererList = std::vector<Ref<Renderer>>;

inline void SetPropertiesOn(const RendererList& renderers, const PropertyBlock& block) {
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer) renderer->SetProperties(block);
}

// Each renderer's own copy of its first material.
inline std::vector<Ref<Material>> OwnMaterialsOf(const RendererList& renderers) {
    std::vector<Ref<Material>> materials;
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer && renderer->GetMaterial()) materials.push_back(renderer->OwnMaterial());
    return materials;
}

} // namespace Torvane
