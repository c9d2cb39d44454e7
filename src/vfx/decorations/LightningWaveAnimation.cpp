/*
 * Slides a texture across a mesh by adding to its offset each frame.
 */
#include "vfx/decorations/LightningWaveAnimation.h"

#include "engine/content/Fields.h"
#include "engine/content/MathsFields.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"

namespace Torvane {

REGISTER(LightningWaveAnimation);

namespace {
const PropertyId MainTexture = "_MainTex";
}

void LightningWaveAnimation::Describe(Fields& f) {
    f("meshRenderer", meshRenderer);
    f("stepFloat", stepFloat);
}

void LightningWaveAnimation::Update() {
    if (!meshRenderer) return;
    // The offset is applied before it advances, so the first frame shows the texture unmoved. At
    // the default step, x reaches 1, a whole repeat, after four seconds.
    if (const Ref<Material> material = meshRenderer->OwnMaterial())
        material->SetTextureOffset(MainTexture, currentFloat);
    currentFloat += stepFloat * Time::Delta();
}

} // namespace Torvane
