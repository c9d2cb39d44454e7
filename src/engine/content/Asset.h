#pragma once

#include "engine/content/Described.h"

#include <string>

namespace Torvane {

// A piece of content that is shared and never instantiated: a mesh, a material, a clip, a library.
// Loaded ones belong to the content store; one made at run time belongs to whoever made it.
class Asset : public Described {
public:
    // As in "materials/stone" or "models/pine#Trunk"; empty for an asset made at run time.
    const std::string& Id() const { return id; }
    // The last segment of the id, unless it was set.
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

private:
    friend class Content;
    std::string id, name;
};

} // namespace Torvane
