/*
 * Demangles a type's name through the C++ ABI, or keeps the raw name if that fails, and strips the
 * namespaces.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace Torvane {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string name = demangled ? demangled.get() : type.name();
    // Removes a prefix wherever it occurs, so template arguments lose theirs too.
    for (const std::string_view prefix : {"Torvane::", "(anonymous namespace)::"})
        for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
    return name;
}

} // namespace Torvane
