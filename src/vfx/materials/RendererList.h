#pragma once

#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"

#include <vector>

namespace Torvane {

// Renderers that an effect changes together. Empty entries are skipped.
using RendererList = std::vector<Ref<Renderer>>;

// Sets the block's values on each renderer, over whatever else its block holds, so that several effects on one
// renderer keep each other's values.
inline void SetPropertiesOn(const RendererList& renderers, const PropertyBlock& block) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer) continue;
        PropertyBlock merged = renderer->Properties();
        for (const PropertyBlock::Entry& entry : block.Entries())
            if (entry.texture)
                merged.SetTexture(entry.id, entry.texture);
            else
                merged.SetVector(entry.id, entry.value);
        renderer->SetProperties(merged);
    }
}

// Each renderer's own copy of its first material.
inline std::vector<Ref<Material>> OwnMaterialsOf(const RendererList& renderers) {
    std::vector<Ref<Material>> materials;
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer && renderer->GetMaterial()) materials.push_back(renderer->OwnMaterial());
    return materials;
}

} // namespace Torvane
