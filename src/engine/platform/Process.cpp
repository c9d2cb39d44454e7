/*
 * Wraps the process id and the dynamic loader.
 */
#include "engine/platform/Process.h"

#include <dlfcn.h>
#include <unistd.h>

namespace Torvane::Process {

int Id() { return int(getpid()); }

void* LoadModule(const std::filesystem::path& path, std::string& reason) {
    // RTLD_NOW makes an unresolved function fail here and not at its first call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) reason = dlerror();
    return module;
}

void* ModuleFunction(void* module, const char* name) { return dlsym(module, name); }

} // namespace Torvane::Process
