#pragma once

#include "engine/core/Ref.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GpuGeometry.h"
#include "engine/render/gl/GpuProgram.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Torvane {

class Shader;
class Texture;

// What the renderer, not the material, decides about a shader. Each is a macro that is defined unless it is 0.
struct ShaderOptions {
    uint8_t skinned = 0; // bones for each vertex
    uint8_t shadows = 0; // 1 hard, 2 soft
    uint8_t pointLights = 0, blended = 0, additive = 0, soft = 0;
    uint16_t features = 0; // a bit for each of the shader's own
};

// The graphics card's copies of assets, made on first use and dropped when the assets are gone.
class GpuStore {
public:
    static constexpr int MaxLights = 4;

    GpuStore();

    const GpuGeometry& GeometryOf(const Mesh& mesh);
    // White for none, and for a damaged file, which is logged once.
    GLuint TextureOf(Ref<Texture> texture);
    // Null if it does not compile, which is logged once.
    GpuProgram* ProgramOf(const Shader& shader, ShaderOptions options);

    void DropUnused();

private:
    struct StoredMesh {
        GpuGeometry geometry;
        std::optional<uint32_t> revision;
    };
    struct StoredTexture {
        GlTexture name;
        Vector2Int size;
    };
    struct StoredShader {
        uint64_t usedOptions = 0;
        bool broken = false;
        std::unordered_map<uint64_t, std::unique_ptr<GpuProgram>> variants;
    };

    GlTexture white;
    std::unordered_map<Ref<const Mesh>, StoredMesh> meshes;
    std::unordered_map<Ref<Texture>, StoredTexture> textures;
    std::unordered_map<Ref<const Shader>, StoredShader> shaders;
};

} // namespace Torvane
