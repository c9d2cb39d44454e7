#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Enum.h"
#include "engine/render/materials/PropertyBlock.h"

#include <memory>

namespace Torvane {

class Shader;

NAMED_ENUM(BlendMode, int, Opaque, Alpha, Additive);
NAMED_ENUM(CullMode, int, Back, Front, Off);
NAMED_ENUM(DepthTest, int, Visible, Hidden, Always);

// How the triangles of a material meet what is already drawn. Only opaque ones write depth and cast shadows.
struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::Visible;

    bool operator==(const RenderState&) const = default;
};

// A shader with values for its properties. Those that it is not given have the shader's defaults.
class Material : public Asset, public PropertyBlock {
public:
    RenderState state;
    int order = 0; // the higher is drawn later whatever their distances

    void Describe(Fields& f) override;

    // The copy has the same name.
    std::unique_ptr<Material> Copy() const;

    Ref<Shader> GetShader() const { return shader; }
    void SetShader(Ref<Shader> newShader);
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }

    Color MainColor() const { return GetColor(MainColorProperty); }
    void SetMainColor(Color color) { SetColor(MainColorProperty, color); }
    Vector2 TextureOffset(PropertyId texture) const;
    void SetTextureOffset(PropertyId texture, Vector2 offset);

private:
    Ref<Shader> shader;
};

} // namespace Torvane
