#pragma once

#include "engine/core/Shared.h"
#include "services/InstanceLauncher.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Torvane::NetworkLib {
class ServerPeer;
}

namespace Torvane::Services {

// What an instance is told of its settings, before it reads its own.
struct ForwardedSettings {
    // Of the remote-settings service; blank for the instance's own default.
    std::string settingsUrl;
    // Settings files, and then KEY=VALUE settings that override theirs. An instance only warns of keys that it does
    // not have.
    std::vector<std::string> files, assignments;
};

// Starts an instance for each room, hears the state records that ready instances send, and ends those that do not
// come up in time. No instance outlives it. Everything happens on the thread that calls Step.
class InstanceManager final : public InstanceLauncher {
public:
    // Raised in Step: at an instance's first record, and when it has ended or been given up.
    std::function<void(const std::string& guid)> onReady, onGone;

    InstanceManager();
    ~InstanceManager() override;

    // Before Open.
    void ForwardSettings(ForwardedSettings settings) { forwarded = std::move(settings); }
    // Where the instances find the master and this manager. Logs why it cannot listen, or cannot keep the settings
    // for the instances.
    bool Open(const std::string& masterAddress, int masterPort);

    std::optional<InstanceTicket> Launch(const InstanceOrder& order) override;
    void Step();
    // Asks every instance to end, and kills those that have not after a few seconds.
    void StopAll();

    int Count() const { return int(instances.size()); }
    // The players that an instance reported last, or nothing before its first record.
    std::optional<std::vector<std::string>> PlayersOf(const std::string& guid) const;

private:
    struct Instance {
        pid_t pid = -1;
        int roomId = 0, port = 0;
        double launchedAt = 0;
        bool hasReported = false, isGivenUp = false;
        std::vector<std::string> players;
        std::filesystem::path folder;
    };

    bool KeepAssignments();
    void ReadRecords();
    void OnRecord(const std::string& text);
    void GiveUpLateInstances();
    void ReapEnded();
    int FreePort() const;

    Shared<NetworkLib::ServerPeer> peer;
    std::string masterAddress;
    int masterPort = 0, port = 0;
    ForwardedSettings forwarded;
    // The assignments, as a settings file that the instances read last.
    std::filesystem::path assignmentsFile;
    std::map<std::string, Instance> instances;
    bool isStopping = false;
};

} // namespace Torvane::Services
