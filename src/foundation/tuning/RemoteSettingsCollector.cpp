/*
 * Gathers setting fields under their descriptor names in a table that belongs to the world, and
 * writes them out as JSON. RegisterRemoteSettingsField fills the table and LoadToList copies it
 * into descriptorsList. GetJson reads only that list, so fields registered after the last
 * LoadToList are not in its text.
 */
#include "foundation/tuning/RemoteSettingsCollector.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Torvane {
namespace {

struct CollectedSettings : WorldSystem {
    OrderedMap<std::string, RemoteSettingsDescriptor> descriptors;
};

} // namespace

REGISTER(RemoteSettingsCollector);

void RemoteSettingsCollector::RegisterRemoteSettingsField(const std::string& descriptorName,
                                                          const std::string& fieldName, Data value) {
    auto& descriptors = World::Get<CollectedSettings>().descriptors;
    RemoteSettingsDescriptor& descriptor = descriptors.try_emplace(descriptorName, descriptorName).first->second;
    // Registering a field again replaces its value, so the last one counts.
    descriptor.fields[fieldName] = {fieldName, std::move(value)};
}

void RemoteSettingsCollector::LoadToList() {
    descriptorsList.descriptors.clear();
    for (const auto& [name, descriptor] : World::Get<CollectedSettings>().descriptors)
        descriptorsList.descriptors.emplace_back(descriptor).OnBeforeSerialize();
}

std::string RemoteSettingsCollector::GetJson() {
    std::string json = JsonSerializer::Serialize(descriptorsList);
    Log::Info(json);
    return json;
}

} // namespace Torvane
