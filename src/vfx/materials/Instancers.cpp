/*
 * Stores a value and passes it to the renderers, either through a property block of the
 * component's own or by writing to each renderer's own material. The setters share one order:
 * leave if there are no renderers, store the value, then write it under propertyId. Creation calls
 * the same setter with the stored value, so the start and later changes take one path.
 */
#include "vfx/materials/Instancers.h"

#include "engine/content/Fields.h"
#include "engine/render/materials/Texture.h"

namespace Torvane {

REGISTER(GpuColorInstancer);
REGISTER(MainColorInstancer);
REGISTER(PropertyColorInstancer);
REGISTER(GpuPropertyInstancer);
REGISTER(PropertyInstancer);
REGISTER(GpuTextureInstancer);

void InstancerBase::Describe(Fields& f) {
    f("propertyName", propertyName);
    f("renderers", renderers);
}

void ColorInstancerBase::Describe(Fields& f) {
    InstancerBase::Describe(f);
    f("color", color);
}

void GpuColorInstancer::SetColor(Color newColor) {
    // Leaves before the store, so color keeps its old value too.
    if (renderers.empty()) return;
    color = newColor;
    propertyBlock.SetColor(propertyId, color);
    SetPropertiesOn(renderers, propertyBlock);
}

void PropertyColorInstancer::SetColor(Color newColor) {
    if (renderers.empty()) return;
    color = newColor;
    for (const Ref<Material>& material : OwnMaterialsOf(renderers)) material->SetColor(propertyId, color);
}

void PropertyInstancerBase::Describe(Fields& f) {
    InstancerBase::Describe(f);
    f("value", value);
}

void GpuPropertyInstancer::SetValue(float newValue) {
    // CameraFader calls SetValue in each Update once it has a camera, so the one block is reused
    // from call to call.
    if (renderers.empty()) return;
    value = newValue;
    properties.SetFloat(propertyId, value);
    SetPropertiesOn(renderers, properties);
}

void PropertyInstancer::SetValue(float newValue) {
    if (renderers.empty()) return;
    value = newValue;
    for (const Ref<Material>& material : OwnMaterialsOf(renderers)) material->SetFloat(propertyId, value);
}

void TextureInstancerBase::Describe(Fields& f) {
    InstancerBase::Describe(f);
    f("value", value);
}

void GpuTextureInstancer::SetTexture(Ref<Texture> newValue) {
    if (renderers.empty()) return;
    value = newValue;
    properties.SetTexture(propertyId, value);
    SetPropertiesOn(renderers, properties);
}

} // namespace Torvane
