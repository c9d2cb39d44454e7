/*
 * Describes a material's fields and fills its property block from them and from its shader. On
 * reading, the shader's defaults go in first, then the given names are checked against the block,
 * and then their values replace the defaults.
 */
#include "engine/render/materials/Material.h"

#include "engine/content/Fields.h"
#include "engine/render/materials/Shader.h"

namespace Torvane {

namespace {

constexpr std::string_view TransformSuffix = "_Transform";

// Reads a material's properties over its shader's defaults, and refuses those that the shader lacks.
struct CheckedProperties {
    Material* material;

    void ReadField(const FieldSource& source) const {
        if (!material->GetShader()) source.Fail("a material needs a shader");
        // Describe put the shader straight into the field, so this call brings in the defaults. It
        // precedes the absence check, so that a material without properties has them too.
        material->SetShader(material->GetShader());
        if (source.IsAbsent()) return;
        for (const Data::Member& member : source.Members())
            if (!material->HasProperty(member.key)) source.Member(member.key).Fail("the shader has no such property");
        FieldType<PropertyBlock>::Read(*material, source);
    }
};

} // namespace

REGISTER(Material);

void Material::Describe(Fields& f) {
    // The shader goes before the properties, which cannot be checked without it.
    f("shader", shader);
    f("blend", state.blend);
    f("cull", state.cull);
    f("depthTest", state.depthTest);
    f("order", order);
    CheckedProperties properties{this};
    f("properties", properties);
}

std::unique_ptr<Material> Material::Copy() const { return std::make_unique<Material>(*this); }

void Material::SetShader(Ref<Shader> newShader) {
    shader = newShader;
    if (!shader) return;
    // Values already set win, and those set for an earlier shader stay in the block.
    for (const Entry& entry : shader->Defaults().Entries())
        if (!HasProperty(entry.id)) SetVector(entry.id, entry.value);
}

Vector2 Material::TextureOffset(PropertyId texture) const {
    // The offset of _MainTex is in z and w of _MainTex_Transform.
    const Vector4 transform = GetVector(texture.With(TransformSuffix));
    return {transform.z, transform.w};
}

void Material::SetTextureOffset(PropertyId texture, Vector2 offset) {
    const PropertyId id = texture.With(TransformSuffix);
    SetVector(id, {Vector2(GetVector(id)), offset});
}

} // namespace Torvane
