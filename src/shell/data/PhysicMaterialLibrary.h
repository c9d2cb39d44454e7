/*
 * Holds the names of the physics materials in content order, the first of which serves as the
 * default.
 */
#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

#include <string>
#include <vector>

namespace Torvane {

// The materials that a collider can name.
class PhysicMaterialLibrary : public Asset {
public:
    void Describe(Fields& f) override { f("physicMaterials", physicMaterials); }

    const std::vector<std::string>& ToArray() const { return physicMaterials; }
    // Throws std::out_of_range when content lists no material.
    const std::string& GetDefault() const { return physicMaterials.at(0); }

private:
    std::vector<std::string> physicMaterials;
};

} // namespace Torvane
