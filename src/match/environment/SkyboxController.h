#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class SkyOverride;

// On a camera: switches its own sky on and off. Switching it off also forgets the material.
class SkyboxController : public Component {
public:
    Ref<SkyOverride> skybox;

    void Describe(Fields& f) override;
    void Init();

private:
    void WhenCreated() override { Init(); }
    void WhenEnabled() override;
    void WhenDisabled() override;
};

} // namespace Torvane
