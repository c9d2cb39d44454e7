/*
 * Keeps the table from file endings to bake functions, and notes what a bake touches as it runs.
 * Each file a bake asks for joins `inputs` and each file it makes joins `outputs`, and the bakery
 * stores both sets to judge later whether the source is still up to date.
 */
#include "baker/BakeJob.h"

#include "engine/content/ContentError.h"
#include "engine/platform/Files.h"

#include <map>

namespace Torvane {
namespace {

// Built on first call, since registrations run during static initialisation, whose order across
// files is not fixed.
std::map<std::string, BakeFunction>& SourceKinds() {
    static std::map<std::string, BakeFunction> kinds;
    return kinds;
}

} // namespace

bool RegisterSourceKind(const std::string& ending, BakeFunction bake) {
    return SourceKinds().emplace(ending, bake).second;
}

BakeFunction FindSourceKind(std::string_view file) {
    for (const auto& [ending, bake] : SourceKinds())
        if (file.ends_with(ending)) return bake;
    return nullptr;
}

BakeJob::BakeJob(std::filesystem::path contentFolder, std::filesystem::path bakedFolder, std::string source)
    : contentFolder(std::move(contentFolder)), bakedFolder(std::move(bakedFolder)), source(std::move(source)) {
    inputs.insert(this->source);
}

// For "props/pine.model.json" the search starts at 6, after the slash, and stops at the dot at 10.
// Without a slash, `npos + 1` wraps to 0.
std::string BakeJob::Id() const { return source.substr(0, source.find('.', source.rfind('/') + 1)); }

bool BakeJob::Has(const std::string& file) {
    // Noted even when the file is missing, so that adding it later bakes the source again.
    inputs.insert(file);
    return std::filesystem::is_regular_file(contentFolder / file);
}

std::filesystem::path BakeJob::Input(const std::string& file) {
    if (!Has(file)) throw ContentError(file + ": no such file");
    return contentFolder / file;
}

Data BakeJob::ReadJson(const std::string& file) {
    try {
        return Data::Parse(Files::Read(Input(file)).value_or(""), Data::Syntax::Authored);
    } catch (const DataError& error) {
        throw ContentError(file + ": " + error.what());
    }
}

std::filesystem::path BakeJob::Output(const std::string& ending) {
    const std::filesystem::path path = bakedFolder / *outputs.insert(Id() + ending).first;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void BakeJob::Write(const std::string& ending, std::string_view bytes) {
    if (!Files::WriteAtomically(Output(ending), bytes)) throw ContentError("cannot write " + Id() + ending);
}

} // namespace Torvane
