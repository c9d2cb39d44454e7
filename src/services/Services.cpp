#include "services/Services.h"

#include "engine/core/Log.h"
#include "engine/platform/Setting.h"

namespace Torvane::Services {
namespace {

const Setting<std::string> SettingsAddress{"settings.service_address", "127.0.0.1",
                                           "Address on which the remote-settings service listens"};
const Setting<int> SettingsPort{"settings.service_port", 29980, "TCP port of the remote-settings service"};

} // namespace

Services::Services() {
    manager.onReady = [this](const std::string& guid) { master.OnInstanceReady(guid); };
    manager.onGone = [this](const std::string& guid) { master.OnInstanceGone(guid); };
}

Services::~Services() { Close(); }

void Services::ForwardSettings(std::vector<std::string> files, std::vector<std::string> assignments) {
    forwardedFiles = std::move(files);
    forwardedAssignments = std::move(assignments);
}

bool Services::Open() {
    if (!settings.Open(SettingsAddress.Get(), SettingsPort.Get()) || !master.Open()) return false;
    // The instances ask this settings service, wherever its port, unless a file says otherwise.
    manager.ForwardSettings(
        {.settingsUrl = settings.Url(), .files = forwardedFiles, .assignments = forwardedAssignments});
    return manager.Open(master.Address(), master.Port());
}

void Services::Step() {
    master.Step();
    manager.Step();
}

void Services::Close() {
    // The players hear it from the master first: the end of their instances would only tell them of their rooms.
    master.Close();
    manager.StopAll();
    settings.Close();
}

} // namespace Torvane::Services
