#pragma once

#include "services/InstanceManager.h"
#include "services/MasterServer.h"
#include "services/SettingsService.h"

#include <string>
#include <vector>

namespace Torvane::Services {

// The three outside services of the game in one process: the master server, the instance manager and the
// remote-settings service, each on the address and port of its settings.
class Services {
public:
    Services();
    ~Services();

    // The settings files and the KEY=VALUE settings of the command line, each in the order given, for the instances to
    // read as well.
    void ForwardSettings(std::vector<std::string> files, std::vector<std::string> assignments);
    // False, with a line in the log, when any of the three cannot listen.
    bool Open();
    // One pass of the master and the manager; call it often.
    void Step();
    // Ends every instance, then the services.
    void Close();

    MasterServer& Master() { return master; }
    InstanceManager& Manager() { return manager; }

private:
    InstanceManager manager;
    MasterServer master{manager};
    SettingsService settings;
    std::vector<std::string> forwardedFiles, forwardedAssignments;
};

} // namespace Torvane::Services
