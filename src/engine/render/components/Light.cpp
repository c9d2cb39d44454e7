/*
 * Enabled lights list themselves in the RenderScene and leave it when disabled, so its list keeps
 * the order of enabling, on which Sun relies.
 */
#include "engine/render/components/Light.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"

namespace Torvane {

REGISTER(Light);

void Light::Describe(Fields& f) {
    f("type", type);
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("shadowStrength", shadowStrength);
    f("shadowBias", shadowBias);
    f("shadowNormalBias", shadowNormalBias);
    f("shadowNearPlane", shadowNearPlane);
}

Ref<Light> Light::Sun() {
    Ref<Light> sun;
    // A later sun overwrites an earlier one, so disabling the newest brings back the one before
    // it.
    for (const Ref<Light>& light : RenderScene::Get().lights)
        if (light->type == LightType::Sun) sun = light;
    return sun;
}

void Light::WhenEnabled() { RenderScene::Get().lights.push_back(this); }
void Light::WhenDisabled() { std::erase(RenderScene::Get().lights, Ref(this)); }

} // namespace Torvane
