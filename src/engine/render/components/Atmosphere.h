#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Material;

NAMED_ENUM(AmbientSource, int, Sky, Color);

// A scene's sky, ambient light and linear fog.
class Atmosphere : public Component {
public:
    Ref<Material> sky;

    AmbientSource ambientSource = AmbientSource::Sky;
    Color skyAmbient{0.62f, 0.7f, 0.86f}, groundAmbient{0.5f, 0.49f, 0.52f}; // from above and from below
    Color ambientColor = Colors::Grey;                                       // from all sides instead

    bool fog = false;
    Color fogColor{0.72f, 0.84f, 0.95f};
    float fogStart = 60, fogEnd = 500;

    void Describe(Fields& f) override;

    // The enabled one that came last, or null.
    static Ref<Atmosphere> Current();

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

// On a camera's object: while it is enabled and has a material, that camera sees this sky instead of the scene's.
class SkyOverride : public Component {
public:
    Ref<Material> material;

    void Describe(Fields& f) override;
};

// While it is enabled, the main camera's image is copied through its material, after the camera's own passes.
class ImageEffect : public Component {
public:
    Ref<Material> material;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

} // namespace Torvane
