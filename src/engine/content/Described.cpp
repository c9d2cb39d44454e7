/*
 * Keeps the tables through which content finds classes and importers by name. `REGISTER` fills the
 * class tables during static initialization by way of `ClassInfo::Add`; later, lookups only read
 * them and answer null for what is unknown.
 */
#include "engine/content/Described.h"

#include "engine/content/Importer.h"
#include "engine/core/TypeName.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace Torvane {
namespace {

// Filled before main(), and so made on first use.
struct Registry {
    // References to its elements survive rehashing, which `classesByName` and the references given
    // out by `Add` depend on.
    std::unordered_map<std::type_index, ClassInfo> classes;
    std::map<std::string, const ClassInfo*, std::less<>> classesByName;
    std::map<std::string, Importer> importers;
};

Registry& TheRegistry() {
    // A local static is made at the first call, so registrations from other source files work in
    // whatever order they run.
    static Registry registry;
    return registry;
}

} // namespace

const ClassInfo& ClassInfo::Add(const std::type_info& type, std::unique_ptr<Described> (*create)(), int hookOrder) {
    const ClassInfo& info = TheRegistry().classes[type] = {TypeName(type), create, hookOrder};
    TheRegistry().classesByName[info.name] = &info;
    return info;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    const auto found = TheRegistry().classesByName.find(name);
    return found == TheRegistry().classesByName.end() ? nullptr : found->second;
}

const ClassInfo* ClassInfo::Find(const std::type_info& type) {
    const auto found = TheRegistry().classes.find(type);
    return found == TheRegistry().classes.end() ? nullptr : &found->second;
}

bool RegisterImporter(const std::string& extension, Importer importer) {
    // The first importer for an extension stays; a second one is ignored and gives false.
    return TheRegistry().importers.emplace(extension, importer).second;
}

Importer FindImporter(const std::string& extension) {
    const auto found = TheRegistry().importers.find(extension);
    return found == TheRegistry().importers.end() ? nullptr : found->second;
}

} // namespace Torvane
