#pragma once

#include "engine/render/gl/Gl.h"
#include "engine/render/materials/PropertyBlock.h"

#include <string>
#include <vector>

namespace Torvane {

class Shader;

// One variant of a shader, compiled.
class GpuProgram {
public:
    struct Property {
        PropertyId id;
        GLint location;
        GLenum type;
        int textureUnit = 0;
        Vector4 value; // as last sent
    };

    // Where the uniforms that the renderer sets for each draw lie; -1 if this variant has no use for one.
    GLint model, inverseModel, tint, bones, lightPositions, lightColors, lightCount;
    std::vector<Property> properties;

    // `macros` are lines of #define. Throws GraphicsError.
    GpuProgram(const Shader& shader, const std::string& macros);
    ~GpuProgram() { glDeleteProgram(name); }
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    void Use() const { glUseProgram(name); }

private:
    void Compile(GLenum stage, const std::string& source);
    void FindUniforms();
    template <auto GetLog> [[noreturn]] void Fail(GLuint object);

    GLuint name = glCreateProgram();
};

} // namespace Torvane
