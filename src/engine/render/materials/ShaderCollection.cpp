/*
 * Has the graphics device warm up each listed material ahead of its first draw, passing true for
 * the skinned ones.
 */
#include "engine/render/materials/ShaderCollection.h"

#include "engine/content/Fields.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/materials/Material.h"

namespace Torvane {

REGISTER(ShaderCollection);

void ShaderCollection::Describe(Fields& f) {
    f("materials", materials);
    f("skinnedMaterials", skinnedMaterials);
}

void ShaderCollection::WarmUp() {
    GraphicsDevice& device = GraphicsDevice::Get();
    // Returning here leaves IsWarmedUp false, so a later call can still do the work.
    if (!device.IsOpen()) return;
    for (const Ref<Material>& material : materials) device.WarmUp(*material, false);
    for (const Ref<Material>& material : skinnedMaterials) device.WarmUp(*material, true);
    warmedUp = true;
}

} // namespace Torvane
