#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Color.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane {

class DrawQueue;
class Material;

// Something that cameras draw while it is enabled. A subclass that overrides WhenEnabled or WhenDisabled calls these.
class Renderer : public Component, public TransformObserver {
public:
    Color tint = Colors::White;
    ShadowCasting castShadows = ShadowCasting::On;
    bool receiveShadows = true;
    bool receiveDecals = true;
    float cullDistance = 0; // with 0, it is drawn until it is a few pixels small

    Renderer();
    ~Renderer() override;
    void Describe(Fields& f) override;

    // The materials as they are. Changing a shared one changes every renderer that uses it.
    const std::vector<Ref<Material>>& Materials() const { return materials; }
    Ref<Material> GetMaterial() const { return materials.empty() ? Ref<Material>() : materials.front(); }
    void SetMaterials(std::vector<Ref<Material>> newMaterials) { materials = std::move(newMaterials); }
    void SetMaterial(Ref<Material> first);

    // The materials, once they have been replaced by copies that belong to this renderer and end with it.
    const std::vector<Ref<Material>>& OwnMaterials();
    Ref<Material> OwnMaterial();

    const PropertyBlock& Properties() const { return properties; }
    // Replaces the earlier block with a copy of this one.
    void SetProperties(const PropertyBlock& block) { properties = block; }

    // Scenery, which is cheap to cull, casts far shadows, and is costly to move.
    bool IsStatic() const { return isStatic; }

    virtual Bounds WorldBounds() const = 0;
    // Adds its geometry. Called for each view that its bounds touch.
    virtual void Submit(DrawQueue& queue) = 0;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    // For OnValidate: supplies a material if content gave none.
    void DefaultMaterialTo(const std::string& id);
    // A static renderer says when its bounds change for another reason than its pose.
    void BoundsChanged();

    bool isStatic = false;

private:
    friend class RenderScene;

    void WhenMoved() override { BoundsChanged(); }

    std::vector<Ref<Material>> materials;
    std::vector<std::unique_ptr<Material>> copies;
    PropertyBlock properties;
    std::optional<size_t> sceneIndex;
};

} // namespace Torvane
