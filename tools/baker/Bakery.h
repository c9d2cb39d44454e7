#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Torvane {

struct BakeReport {
    std::vector<std::string> baked;
    std::vector<std::string> errors; // each begins with its source's name
};

// Brings the baked folder up to date: bakes the sources whose inputs have changed, all of them if `bakerVersion`
// has, and removes what no source makes any more.
BakeReport BakeContent(const std::filesystem::path& contentFolder, const std::filesystem::path& bakedFolder,
                       uint64_t bakerVersion);

// A hash of all the files in or at these paths.
uint64_t HashFiles(std::span<const std::filesystem::path> paths);

} // namespace Torvane
