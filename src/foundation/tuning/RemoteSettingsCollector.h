#pragma once

#include "engine/content/Asset.h"
#include "foundation/tuning/RemoteSettingsDescriptor.h"

#include <string>

namespace Torvane {

// A development aid: gathers every group and key that the game has looked up, so that a complete settings document
// can be written out.
class RemoteSettingsCollector : public Asset {
public:
    RemoteSettingsDescriptorList descriptorsList;

    static void RegisterRemoteSettingsField(const std::string& descriptorName, const std::string& fieldName,
                                            Data value);

    // Takes a snapshot of what has been gathered.
    void LoadToList();
    // Logs the snapshot as a settings document, and returns that.
    std::string GetJson();
};

} // namespace Torvane
