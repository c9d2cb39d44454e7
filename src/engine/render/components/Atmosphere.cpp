/*
 * Registers the components for sky, fog and image effects and names their stored fields.
 * Atmospheres and image effects add themselves to the scene's lists when enabled and leave them
 * when disabled, whereas a sky override joins no list.
 */
#include "engine/render/components/Atmosphere.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"
#include "engine/render/materials/Material.h"

namespace Torvane {

REGISTER(Atmosphere);
REGISTER(SkyOverride);
REGISTER(ImageEffect);

void Atmosphere::Describe(Fields& f) {
    f("sky", sky);
    f("ambientSource", ambientSource);
    f("skyAmbient", skyAmbient);
    f("groundAmbient", groundAmbient);
    f("ambientColor", ambientColor);
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogStart", fogStart);
    f("fogEnd", fogEnd);
}

Ref<Atmosphere> Atmosphere::Current() {
    const auto& atmospheres = RenderScene::Get().atmospheres;
    // Enabling appends, so the last is the newest; when it is disabled, the one enabled before it
    // takes over again.
    return atmospheres.empty() ? nullptr : atmospheres.back();
}

void Atmosphere::WhenEnabled() { RenderScene::Get().atmospheres.push_back(this); }
void Atmosphere::WhenDisabled() { std::erase(RenderScene::Get().atmospheres, Ref(this)); }

void SkyOverride::Describe(Fields& f) { f("material", material); }

void ImageEffect::Describe(Fields& f) { f("material", material); }
void ImageEffect::WhenEnabled() { RenderScene::Get().imageEffects.push_back(this); }
// Erasing keeps the order of the remaining effects.
void ImageEffect::WhenDisabled() { std::erase(RenderScene::Get().imageEffects, Ref(this)); }

} // namespace Torvane
