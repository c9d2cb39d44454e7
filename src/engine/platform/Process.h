#pragma once

#include <filesystem>
#include <string>

namespace Torvane::Process {

// This process's id, by which the launcher that started it knows it.
int Id();

// Loads a shared module into this process, once however often it is asked; null, with the system's reason, when it
// cannot.
void* LoadModule(const std::filesystem::path& path, std::string& reason);
// The function of that name in a loaded module, or null when the module has none.
void* ModuleFunction(void* module, const char* name);

} // namespace Torvane::Process
