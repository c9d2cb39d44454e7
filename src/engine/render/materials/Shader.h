#pragma once

#include "engine/content/Asset.h"
#include "engine/render/materials/PropertyBlock.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Torvane {

// The GLSL of both stages, from one file. Its uniforms whose names start with an underscore are its properties.
// docs/content/rendering.md describes the directives that it may use.
class Shader : public Asset {
public:
    // A macro that is defined while one of the properties is not zero.
    struct Feature {
        std::string macro;
        std::vector<PropertyId> properties;
    };

    // Includes are looked for below content/shaders.
    void Read(const std::filesystem::path& file);

    const std::string& Source() const { return source; }
    const std::vector<Feature>& Features() const { return features; }
    bool ReadsSceneDepth() const { return readsSceneDepth; }
    // Every property, with its default.
    const PropertyBlock& Defaults() const { return defaults; }

private:
    void ReadLines(const std::filesystem::path& file, int depth);
    void ReadUniform(std::istream& words);

    std::string source;
    std::vector<Feature> features;
    PropertyBlock defaults;
    bool readsSceneDepth = false;
};

} // namespace Torvane
