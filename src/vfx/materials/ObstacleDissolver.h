#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "vfx/materials/RendererList.h"

namespace Torvane {

class GpuPropertyInstancer;
class Material;

NAMED_ENUM(DissolveState, int32_t, Visible, FadeOut, Invisible, FadeIn);

// An obstacle that dissolves while something asks it to, at least once per its period, and comes back by itself
// when the asking stops. The camera asks for whatever stands between it and its player.
class ObstacleDissolver : public Component {
public:
    // Its value is the dissolve: 0 whole, 1 gone.
    Ref<GpuPropertyInstancer> propertyInstancer;
    Ref<Material> geometryMaterial, alphaTestMaterial;
    float updatePeriod = 0.2f, fadeDuration = 0.4f;
    RendererList renderers;

    void Describe(Fields& f) override;

    void Dissolve();
    DissolveState State() const { return state; }
    void SetState(DissolveState value);

private:
    void WhenStarted() override;
    void Update() override;
    void ShowWith(const Ref<Material>& material);

    DissolveState state = DissolveState::Visible;
    float updateTime = 0, fadeTime = 0;
    bool needsDissolve = false;
};

} // namespace Torvane
