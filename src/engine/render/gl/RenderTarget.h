#pragma once

#include "engine/maths/Vector.h"
#include "engine/render/gl/Gl.h"

#include <optional>

namespace Torvane {

class Picture;

// Textures to draw into.
class RenderTarget {
public:
    enum class Kind { Color, ColorAndDepth, Depth, ShadowMap };

    explicit RenderTarget(Kind kind) : kind(kind) {}

    // Discards the contents if the size changes.
    void Resize(Vector2Int newSize);
    Vector2Int Size() const { return size; }
    GLuint ColorTexture() const { return *color; }
    GLuint DepthTexture() const { return *depth; }

    // Draws go to the whole of this target from now on.
    void Bind() const;
    // Copies colour or depth, stretched if need be, and leaves the destination bound.
    void CopyTo(const RenderTarget& destination, GLbitfield buffers) const;
    void CopyToWindow(Vector2Int windowSize) const;
    void Read(Picture& picture) const;

private:
    void Attach(std::optional<GlTexture>& texture, GLenum attachment, GLenum format, GLint filter);
    void Blit(GLuint destination, Vector2Int destinationSize, GLbitfield buffers) const;

    Kind kind;
    Vector2Int size;
    GlFramebuffer framebuffer;
    std::optional<GlTexture> color, depth;
};

} // namespace Torvane
