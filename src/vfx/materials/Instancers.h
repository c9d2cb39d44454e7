#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "vfx/materials/RendererList.h"

#include <string>

namespace Torvane {

// Holds one material value and gives it to renderers, first when it is created. Without renderers it ignores changes.
// The "Gpu" kinds use a property block; the others copy each renderer's material, and are meant for a few objects.
class InstancerBase : public Component {
public:
    void Describe(Fields& f) override;
    void OnValidate() override { propertyId = propertyName; }

protected:
    std::string propertyName = "_Color";
    PropertyId propertyId;
    RendererList renderers;
};

class ColorInstancerBase : public InstancerBase {
public:
    Color color = Colors::White;

    void Describe(Fields& f) override;
    virtual void SetColor(Color newColor) = 0;

private:
    void WhenCreated() override { SetColor(color); }
};

class GpuColorInstancer : public ColorInstancerBase {
public:
    void SetColor(Color newColor) override;

private:
    PropertyBlock propertyBlock;
};

class PropertyColorInstancer : public ColorInstancerBase {
public:
    void SetColor(Color newColor) override;
};

// Sets the main colour, whatever property is named.
class MainColorInstancer : public PropertyColorInstancer {
public:
    void OnValidate() override { propertyId = MainColorProperty; }
};

class PropertyInstancerBase : public InstancerBase {
public:
    float value = 0;

    void Describe(Fields& f) override;
    virtual void SetValue(float newValue) = 0;

private:
    void WhenCreated() override { SetValue(value); }
};

class GpuPropertyInstancer : public PropertyInstancerBase {
public:
    void SetValue(float newValue) override;

private:
    PropertyBlock properties;
};

class PropertyInstancer : public PropertyInstancerBase {
public:
    void SetValue(float newValue) override;
};

class TextureInstancerBase : public InstancerBase {
public:
    Ref<Texture> value;

    void Describe(Fields& f) override;
    virtual void SetTexture(Ref<Texture> newValue) = 0;

private:
    void WhenCreated() override { SetTexture(value); }
};

class GpuTextureInstancer : public TextureInstancerBase {
public:
    void SetTexture(Ref<Texture> newValue) override;

private:
    PropertyBlock properties;
};

} // namespace Torvane
