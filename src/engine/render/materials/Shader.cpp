/*
 * Reads a shader file line by line into one source text and gathers its features, its property
 * defaults and whether it reads scene depth. Included files are spliced in where they are named,
 * and their features and uniforms count as the shader's own.
 */
#include "engine/render/materials/Shader.h"

#include "engine/content/Content.h"
#include "engine/content/Importer.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace Torvane {

namespace {

constexpr int MaxIncludeDepth = 8;

Imported ImportShader(const std::filesystem::path& file, const std::string&) {
    const auto shader = MakeShared<Shader>();
    shader->Read(file);
    return {shader};
}

} // namespace

REGISTER_IMPORTER(".glsl", ImportShader);

void Shader::Read(const std::filesystem::path& file) { ReadLines(file, 0); }

void Shader::ReadLines(const std::filesystem::path& file, int depth) {
    std::ifstream lines(file);
    // The file itself has depth 0, so eight nested includes pass, and a file that includes itself
    // ends here at depth 9.
    if (!lines || depth > MaxIncludeDepth) throw std::runtime_error("cannot include " + file.filename().string());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first, name;
        words >> first;
        if (first == "#include" && words >> std::quoted(name)) {
            ReadLines(Content::Current().Locate("shaders/" + name), depth + 1);
        } else if (first == "#pragma" && words >> name && name == "feature") {
            // This line stays out of the source. Its position among the features is its bit in
            // ShaderOptions::features.
            Feature& feature = features.emplace_back();
            words >> feature.macro;
            while (words >> name) feature.properties.emplace_back(name);
        } else {
            // Only this exact line counts; a trailing space is enough to miss it.
            if (line == "#define SCENE_DEPTH") readsSceneDepth = true;
            if (first == "uniform") ReadUniform(words);
            source += line + '\n';
        }
    }
}

// Reads what follows "uniform" in `uniform vec4 _Color; // = 1 1 1 1`.
void Shader::ReadUniform(std::istream& words) {
    std::string type, name, slashes, equals;
    if (!(words >> type >> name) || !name.starts_with('_')) return;
    Vector4 value;
    // The spaces in "// = 0.5" matter, since each part is read as a word; numbers left out stay
    // zero.
    if (words >> slashes >> equals && equals == "=") words >> value.x >> value.y >> value.z >> value.w;
    defaults.SetVector(name.substr(0, name.find(';')), value);
}

} // namespace Torvane
