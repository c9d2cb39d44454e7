#pragma once

#include <filesystem>

namespace Torvane {

// An empty folder of the running test's own, removed when the test ends. It is also the user's data folder.
const std::filesystem::path& TestFolder();

// Called once by the test program's main(). Each test then starts with a fresh folder, no preferences, the shipped
// settings and the same random seed.
void InstallTestFolder();

} // namespace Torvane
