/*
 * Wraps GL names in move-only owners and shortens some common calls for textures and state.
 * Creating and destroying an owner both call GL, so a context must be current at both times.
 */
#pragma once

#include <GLES3/gl3.h>
#include <utility>

namespace Torvane {

// Owns the name of one GL object.
template <auto Create, auto Delete> class GlObject {
public:
    GlObject() { Create(1, &name); }
    // The source is left with the name 0, which the glDelete functions ignore.
    GlObject(GlObject&& other) noexcept : name(std::exchange(other.name, 0)) {}
    // The old name goes to the other object, whose destructor deletes it.
    GlObject& operator=(GlObject&& other) noexcept {
        std::swap(name, other.name);
        return *this;
    }
    ~GlObject() { Delete(1, &name); }

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlSampler = GlObject<glGenSamplers, glDeleteSamplers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;

// The units of the textures that the renderer binds itself. Those of a material follow them.
enum TextureUnit { UploadUnit, NoiseUnit, ShadowMapUnit, SceneDepthUnit, FirstMaterialUnit };

// The unit stays active and the texture bound, so a SetSampling that follows applies to this
// texture.
inline void BindTexture(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

inline void SetCapability(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// For the bound texture.
inline void SetSampling(GLint minify, GLint magnify, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace Torvane
