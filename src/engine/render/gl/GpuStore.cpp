/*
 * Keeps GPU copies of meshes, textures and shader variants in maps keyed by asset, and makes them
 * when they are first asked for. A mesh is uploaded again when its revision changes, and a texture
 * in memory sends just its changed rows, while a file is read once. Failures are remembered, so a
 * damaged file shows as white and a shader that failed is not compiled again. DropUnused erases
 * the entries whose asset reference has become null.
 */
#include "engine/render/gl/GpuStore.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsError.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/materials/Texture.h"

#include <bit>

namespace Torvane {

namespace {

constexpr std::pair<const char*, uint8_t ShaderOptions::*> OptionMacros[] = {
    {"SKINNED", &ShaderOptions::skinned}, {"SHADOWS", &ShaderOptions::shadows},
    {"BLENDED", &ShaderOptions::blended}, {"POINT_LIGHTS", &ShaderOptions::pointLights},
    {"SOFT", &ShaderOptions::soft},       {"ADDITIVE", &ShaderOptions::additive}};

// Options that a shader never mentions need no variants of their own.
uint64_t OptionsUsedBy(const Shader& shader) {
    // This becomes a mask over the options. All feature bits stay in it, so each set of features
    // has a variant of its own.
    ShaderOptions used{.features = 0xffff};
    for (const auto& [macro, option] : OptionMacros)
        if (shader.Source().find(macro) != std::string::npos) used.*option = 0xff;
    // Six bytes and a 16-bit field fill the eight bytes without padding, as bit_cast needs.
    return std::bit_cast<uint64_t>(used);
}

std::string MacrosFor(const Shader& shader, ShaderOptions options) {
    std::string macros = fmt::format("#define MAX_BONES {}\n#define MAX_LIGHTS {}\n", SkinnedMeshRenderer::MaxBones,
                                     GpuStore::MaxLights);
    // With shadows at 2 this adds "#define SHADOWS 2", so a shader can tell soft from hard.
    for (const auto& [macro, option] : OptionMacros)
        if (options.*option) macros += fmt::format("#define {} {}\n", macro, options.*option);
    for (size_t i = 0; i < shader.Features().size(); ++i)
        if (options.features >> i & 1) macros += fmt::format("#define {}\n", shader.Features()[i].macro);
    return macros;
}

void AllocateTexture(GLuint texture, Vector2Int size, int levels) {
    BindTexture(UploadUnit, texture);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, size.x, size.y);
}

// Into the bound texture, multiplied by alpha.
void UploadRows(const Picture& picture, int first, int end) {
    const auto rows = picture.pixels.begin();
    std::vector<Pixel> pixels(rows + first * picture.width, rows + end * picture.width);
    // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
    for (Pixel& pixel : pixels)
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = uint8_t((*channel * pixel.a + 127) / 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, picture.width, end - first, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

Vector2Int UploadFile(GLuint texture, const std::filesystem::path& file) {
    Picture picture;
    try {
        picture.ReadPng(file);
    } catch (const std::exception& failure) {
        Log::Error("[Texture] {0}", failure.what());
        return {};
    }
    const Vector2Int size(picture.width, picture.height);
    // Enough levels to get down to one pixel: 256 by 64 needs bit_width(256) = 9.
    AllocateTexture(texture, size, std::bit_width(unsigned(std::max(size.x, size.y))));
    UploadRows(picture, 0, size.y);
    glGenerateMipmap(GL_TEXTURE_2D);
    return size;
}

} // namespace

GpuStore::GpuStore() {
    Picture picture;
    picture.Resize(1, 1, {255, 255, 255, 255});
    AllocateTexture(white, {1, 1}, 1);
    UploadRows(picture, 0, 1);
}

const GpuGeometry& GpuStore::GeometryOf(const Mesh& mesh) {
    StoredMesh& stored = meshes[&mesh];
    // A new entry has no revision, which differs from any number, so the first call uploads too.
    if (stored.revision != mesh.Revision()) stored.geometry.Upload(mesh);
    stored.revision = mesh.Revision();
    return stored.geometry;
}

GLuint GpuStore::TextureOf(Ref<Texture> texture) {
    if (!texture) return white;
    const auto [entry, isNew] = textures.try_emplace(texture);
    StoredTexture& stored = entry->second;
    if (!texture->File().empty()) {
        if (isNew) stored.size = UploadFile(stored.name, texture->File());
    } else if (auto [first, end] = texture->TakeChangedRows(); first != end) {
        // glTexStorage2D fixes a texture's size, so a new size needs a new texture.
        // Texture::Create marks every row as changed, so the rows sent below fill it.
        if (stored.size != texture->Size()) {
            stored = {GlTexture(), texture->Size()};
            AllocateTexture(stored.name, stored.size, 1);
        }
        BindTexture(UploadUnit, stored.name);
        UploadRows(texture->Pixels(), first, end);
    }
    return stored.size.x > 0 ? stored.name : white;
}

GpuProgram* GpuStore::ProgramOf(const Shader& shader, ShaderOptions options) {
    const auto [entry, isNew] = shaders.try_emplace(&shader);
    StoredShader& stored = entry->second;
    if (isNew) stored.usedOptions = OptionsUsedBy(shader);
    // Options that the shader never mentions are masked out, so one without SHADOWS shares a
    // variant between shadows 0, 1 and 2.
    std::unique_ptr<GpuProgram>& program = stored.variants[std::bit_cast<uint64_t>(options) & stored.usedOptions];
    // One failure stops further compiling for this shader, but variants that were built before are
    // still returned.
    if (program || stored.broken) return program.get();
    try {
        program = std::make_unique<GpuProgram>(shader, MacrosFor(shader, options));
    } catch (const GraphicsError& failure) {
        Log::Error("[Shader] {0} does not compile: {1}", shader.Id(), failure.what());
        stored.broken = true;
    }
    return program.get();
}

void GpuStore::DropUnused() {
    const auto isGone = [](const auto& entry) { return !entry.first; };
    std::erase_if(meshes, isGone);
    std::erase_if(textures, isGone);
    std::erase_if(shaders, isGone);
}

} // namespace Torvane
