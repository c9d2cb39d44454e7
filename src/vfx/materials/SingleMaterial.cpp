/*
 * At creation, raises the alpha cutoff of its object's mesh and decal materials to 1.1, so that
 * even a fully opaque pixel, with an alpha of 1, falls below it.
 */
#include "vfx/materials/SingleMaterial.h"

#include "engine/content/Fields.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"

namespace Torvane {

REGISTER(SingleMaterial);

void SingleMaterial::Describe(Fields& f) { f("cutoff_max", cutoff_max); }

void SingleMaterial::WhenCreated() {
    const auto cutOff = [&](Ref<Material> material) {
        constexpr float AboveEveryAlpha = 1.1f;
        if (cutoff_max) material->SetFloat("_Cutoff", AboveEveryAlpha);
    };
    // OwnMaterial runs before cutOff looks at cutoff_max, so the mesh is asked for its own
    // material even with that switched off.
    if (const Ref<MeshRenderer> mesh = FindComponent<MeshRenderer>()) cutOff(mesh->OwnMaterial());
    // A projector's material stays shared.
    if (const Ref<DecalProjector> projector = FindComponent<DecalProjector>()) cutOff(projector->GetMaterial());
}

} // namespace Torvane
