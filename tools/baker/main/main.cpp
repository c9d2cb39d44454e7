/*
 * Runs the baker from the command line, with a hash of the baking code as its version. It exits
 * with 2 for a wrong number of arguments, 1 if the report holds errors or an exception gets out,
 * and 0 otherwise.
 */
#include "baker/Bakery.h"
#include "engine/platform/Files.h"

#include <fmt/core.h>

namespace {

using namespace Torvane;

// The code that decides what a source bakes into. The program itself is linked anew with every change to the engine.
uint64_t BakerVersion() {
    // An edit to any of these files bakes every source again. Code elsewhere that comes to shape
    // baked files has to be added here, or old outputs will pass as fresh.
    std::vector<std::filesystem::path> code;
    for (const char* path : {"tools/baker", "src/engine/content/assets", "src/engine/maths", "src/engine/audio/Wav.cpp",
                             "src/engine/navigation/NavMeshBuilder.cpp", "src/engine/navigation/NavMeshBuilder.h",
                             "src/engine/navigation/NavMeshFile.h"})
        code.push_back(Files::SourceFolder() / path);
    return HashFiles(code);
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 3) {
        fmt::print(stderr, "usage: torvane-baker CONTENT_FOLDER BAKED_FOLDER\n");
        return 2;
    }
    const BakeReport report = BakeContent(argv[1], argv[2], BakerVersion());
    for (const std::string& error : report.errors) fmt::print(stderr, "error: {}\n", error);
    if (!report.baked.empty()) fmt::print("Baked {} sources\n", report.baked.size());
    return report.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
