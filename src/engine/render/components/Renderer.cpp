/*
 * Ties a renderer to the RenderScene while it is enabled and manages its materials. A static one
 * also observes its transform, so that a move reaches BoundsChanged and the scene forgets the
 * bounds it held.
 */
#include "engine/render/components/Renderer.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"
#include "engine/render/materials/Material.h"

#include <algorithm>

namespace Torvane {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Describe(Fields& f) {
    f("materials", materials);
    f("properties", properties);
    f("tint", tint);
    f("castShadows", castShadows);
    f("receiveShadows", receiveShadows);
    f("receiveDecals", receiveDecals);
    f("cullDistance", cullDistance);
}

void Renderer::SetMaterial(Ref<Material> first) {
    (materials.empty() ? materials.emplace_back() : materials[0]) = first;
}

// Replaces shared materials with copies in their slots. Those that are already copies stay, so
// repeated calls return the same ones, and empty slots stay empty.
const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    for (Ref<Material>& material : materials) {
        const bool isOwn = std::ranges::any_of(copies, [&](const auto& copy) { return material == copy.get(); });
        if (material && !isOwn) material = copies.emplace_back(material->Copy()).get();
    }
    return materials;
}

Ref<Material> Renderer::OwnMaterial() {
    OwnMaterials();
    return GetMaterial();
}

void Renderer::WhenEnabled() {
    RenderScene::Get().Add(*this);
    // isStatic must not change while enabled, since WhenDisabled reads it again to decide whether
    // to stop observing.
    if (isStatic) GetTransform()->AddObserver(this);
}

void Renderer::WhenDisabled() {
    RenderScene::Get().Remove(*this);
    if (isStatic) GetTransform()->RemoveObserver(this);
}

void Renderer::DefaultMaterialTo(const std::string& id) {
    if (materials.empty()) materials = {Load<Material>(id)};
}

void Renderer::BoundsChanged() {
    if (isStatic) RenderScene::Get().ForgetBounds(*this);
}

} // namespace Torvane
