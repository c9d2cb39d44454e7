#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Data.h"
#include "engine/core/Shared.h"

#include <filesystem>
#include <map>
#include <string>

namespace Torvane {

// What a file that is not JSON holds.
struct Imported {
    // What "@id" gives.
    Shared<Asset> asset;
    // What "@id#name" gives.
    std::map<std::string, Shared<Asset>> parts;
    // If not null, the file is also a template, and can be another's base.
    Data objectTemplate;
};

// Throws any exception for a damaged file; the content store adds the file's name.
using Importer = Imported (*)(const std::filesystem::path& file, const std::string& id);

bool RegisterImporter(const std::string& extension, Importer importer);
Importer FindImporter(const std::string& extension);

} // namespace Torvane

// As in `REGISTER_IMPORTER(".png", ImportTexture);`.
#define REGISTER_IMPORTER(extension, importer)                                                                         \
    [[maybe_unused]] static const bool TORVANE_UNIQUE_NAME(importable) =                                               \
        ::Torvane::RegisterImporter(extension, importer)
