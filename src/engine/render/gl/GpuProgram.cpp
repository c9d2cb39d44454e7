/*
 * Builds one GL program from a shader whose single source serves both stages: it is compiled twice
 * under different macros, linked, and its uniforms are then looked up. The constructor runs these
 * steps in that order, and a failed compile or link ends in Fail, which throws the driver's log.
 */
#include "engine/render/gl/GpuProgram.h"

#include "engine/render/GraphicsError.h"
#include "engine/render/materials/Shader.h"

namespace Torvane {

GpuProgram::GpuProgram(const Shader& shader, const std::string& macros) {
    // GLSL wants #version before anything else, so the macros come after it.
    const std::string start = "#version 300 es\nprecision highp float;\nprecision highp int;\n" + macros;
    Compile(GL_VERTEX_SHADER, start + "#define VERTEX\n#define VARYING out\n" + shader.Source());
    Compile(GL_FRAGMENT_SHADER, start + "#define FRAGMENT\n#define VARYING in\n" + shader.Source());
    glLinkProgram(name);
    GLint linked = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) Fail<glGetProgramInfoLog>(name);
    FindUniforms();
}

// A constructor that throws never reaches the destructor, so the program is deleted here. The log
// is read first, because an attached shader already marked for deletion goes with the program.
template <auto GetLog> void GpuProgram::Fail(GLuint object) {
    char log[1024] = {};
    GetLog(object, sizeof log, nullptr, log);
    glDeleteProgram(name);
    throw GraphicsError(log);
}

void GpuProgram::Compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(name, shader);
    glDeleteShader(shader); // It lasts as long as the program.
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) Fail<glGetShaderInfoLog>(shader);
}

void GpuProgram::FindUniforms() {
    // glUniform1i writes to the program in use, and ignores location -1 for a sampler that this
    // variant lacks.
    Use();
    const auto find = [&](const char* uniform) { return glGetUniformLocation(name, uniform); };
    model = find("Model");
    inverseModel = find("InverseModel");
    tint = find("Tint");
    bones = find("Bones");
    lightPositions = find("LightPositions");
    lightColors = find("LightColors");
    lightCount = find("LightCount");
    glUniform1i(find("Noise"), NoiseUnit);
    glUniform1i(find("ShadowMap"), ShadowMapUnit);
    glUniform1i(find("SceneDepth"), SceneDepthUnit);

    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    // Only 2D samplers use up a unit: with _Color, _MainTex and _Mask active in that order,
    // _MainTex gets FirstMaterialUnit and _Mask the next one.
    for (int index = 0, unit = FirstMaterialUnit; index < count; ++index) {
        char uniform[64] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name, GLuint(index), sizeof uniform, nullptr, &size, &type, uniform);
        if (uniform[0] != '_') continue;
        Property& property = properties.emplace_back(Property{uniform, find(uniform), type});
        if (type == GL_SAMPLER_2D) glUniform1i(property.location, property.textureUnit = unit++);
    }
}

} // namespace Torvane
