#pragma once

#include "engine/content/Described.h"
#include "engine/content/Fields.h"
#include "engine/core/Data.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace Torvane {

// The baking of one source. Everything is read and written through it, so that the bakery knows when to bake the
// source again and what to remove once it is gone. Files are named relative to the content folder.
class BakeJob {
public:
    BakeJob(std::filesystem::path contentFolder, std::filesystem::path bakedFolder, std::string source);

    // As in "props/pine.model.json" and "props/pine".
    const std::string& Source() const { return source; }
    std::string Id() const;

    bool Has(const std::string& file);
    // These throw `ContentError`.
    std::filesystem::path Input(const std::string& file);
    Data ReadJson(const std::string& file);
    template <class T> T ReadRecipe() {
        T recipe;
        ReadData(recipe, ReadJson(source), source);
        return recipe;
    }

    // Where to write the file whose name is the id and this ending, such as ".wav" or "_2.wav". Makes its folder.
    std::filesystem::path Output(const std::string& ending);
    void Write(const std::string& ending, std::string_view bytes);

    const std::set<std::string>& Inputs() const { return inputs; }
    const std::set<std::string>& Outputs() const { return outputs; }

private:
    std::filesystem::path contentFolder, bakedFolder;
    std::string source;
    std::set<std::string> inputs, outputs;
};

// Runs on any thread, and throws any exception for a bad source.
using BakeFunction = void (*)(BakeJob&);

bool RegisterSourceKind(const std::string& ending, BakeFunction bake);
// Null for a file that is no source.
BakeFunction FindSourceKind(std::string_view file);

} // namespace Torvane

// As in `REGISTER_SOURCE_KIND(".sound.json", BakeSound);`.
#define REGISTER_SOURCE_KIND(ending, bake)                                                                             \
    [[maybe_unused]] static const bool TORVANE_UNIQUE_NAME(bakeable) = ::Torvane::RegisterSourceKind(ending, bake)
