/*
 * Wraps a framebuffer with the colour and depth textures that its kind calls for. Resize makes the
 * textures, so it has to run before the target is drawn into or its textures are asked for. Bind,
 * the copies and Read all change which framebuffer is bound.
 */
#include "engine/render/gl/RenderTarget.h"

#include "engine/content/assets/Picture.h"

#include <algorithm>

namespace Torvane {

void RenderTarget::Resize(Vector2Int newSize) {
    if (size == newSize) return;
    size = newSize;
    // Attach works on the bound framebuffer, so this comes first.
    Bind();
    if (kind == Kind::Color || kind == Kind::ColorAndDepth) Attach(color, GL_COLOR_ATTACHMENT0, GL_RGBA8, GL_LINEAR);
    if (kind == Kind::ShadowMap) {
        Attach(depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, GL_LINEAR);
        // Attach left the depth texture bound. Look-ups through a shadow sampler now give the
        // result of a depth comparison.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    } else if (kind != Kind::Color) {
        Attach(depth, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, GL_NEAREST);
    }
}

void RenderTarget::Attach(std::optional<GlTexture>& texture, GLenum attachment, GLenum format, GLint filter) {
    // Storage from glTexStorage2D cannot be resized, so emplace puts a new texture in place of the
    // old.
    BindTexture(UploadUnit, texture.emplace());
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    SetSampling(filter, filter, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, *texture, 0);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::CopyTo(const RenderTarget& destination, GLbitfield buffers) const {
    Blit(destination.framebuffer, destination.size, buffers);
    // Blit leaves reading and drawing on different framebuffers; this points both at the
    // destination and sets its viewport.
    destination.Bind();
}

void RenderTarget::CopyToWindow(Vector2Int windowSize) const { Blit(0, windowSize, GL_COLOR_BUFFER_BIT); }

void RenderTarget::Blit(GLuint destination, Vector2Int destinationSize, GLbitfield buffers) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, destinationSize.x, destinationSize.y, buffers,
                      size == destinationSize ? GL_NEAREST : GL_LINEAR);
}

void RenderTarget::Read(Picture& picture) const {
    Bind();
    picture.Resize(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // GL hands over the bottom row first, so rows are swapped about the middle: of 5 rows, 0 with
    // 4 and 1 with 3, while 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + size.x, &picture.At(0, size.y - 1 - y));
    for (Pixel& pixel : picture.pixels) pixel.a = 255;
}

} // namespace Torvane
