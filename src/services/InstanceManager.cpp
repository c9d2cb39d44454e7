/*
 * Runs a game process for each room that is ordered: Launch picks a UDP port, builds the command
 * line, forks, and files the child under its GUID in the instances map. Open must come first, as
 * it sets the addresses and ports that go on that command line and writes the settings file that
 * it names. From then on Step drives everything: it reads the state records that arrive on a
 * loopback peer, kills instances that are late with their first one, and reaps those that have
 * ended. An entry stays in the map until its process has been reaped, also when it was killed, so
 * that the owner hears of the end once. StopAll uses the same reaping with a deadline.
 */
#include "services/InstanceManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Data.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "net/transport/peers/ServerPeer.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Torvane::Services {
namespace {

const Setting<int> ManagerPort{"manager.port", 44001, "UDP port on the loopback address where instances report"};
const Setting<std::string> InstanceCommand{
    "instances.command", "",
    "Program and leading arguments that start an instance, blank-separated; blank for the game beside this one"};
const Setting<std::string> InstanceAddress{"instances.address", "127.0.0.1",
                                           "Address on which instances listen, and which players are sent to"};
const Setting<float> LaunchTimeout{"instances.launch_timeout", 60,
                                   "Seconds that an instance may take from its start to its first report"};
const Setting<float> StopTimeout{"instances.stop_timeout", 5,
                                 "Seconds that instances are given to end before they are killed"};

constexpr const char* ManagerAddress = "127.0.0.1";
constexpr int MaxInstances = 256;

// Two hex digits a byte, so that 10 becomes 0a. The text has no blanks or signs in it and can
// stand as one word of a command line.
std::string NewPassword() {
    std::string text;
    for (const uint8_t byte : Guid::New().bytes) text += fmt::format("{:02x}", byte);
    return text;
}

// A port that the system has just given out and taken back; another program may still take it first, and then the
// instance does not come up and its room fails like any other.
int PortOfTheSystem(const std::string& address) {
    // Binding to port 0 makes the system choose a free port, which getsockname then reads back. A
    // failure at one of the steps gives 0, and so does a host name, since inet_pton takes numeric
    // addresses alone.
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    socklen_t length = sizeof where;
    const bool bound = probe >= 0 && inet_pton(AF_INET, address.c_str(), &where.sin_addr) == 1 &&
                       bind(probe, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&where), &length) == 0;
    if (probe >= 0) close(probe);
    return bound ? ntohs(where.sin_port) : 0;
}

// The command line as it may be logged.
std::string Masked(std::vector<std::string> words, size_t secret) {
    // An index past the end masks nothing, so the caller has to count it from the same words that
    // it passes here.
    if (secret < words.size()) words[secret] = "********";
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

} // namespace

InstanceManager::InstanceManager() : peer(MakeShared<NetworkLib::ServerPeer>()) {}

// Reaping inside StopAll still raises onGone, so whatever that callback uses must outlive this
// object. The peer is disposed of after the instances are gone.
InstanceManager::~InstanceManager() {
    StopAll();
    peer->Dispose();
}

bool InstanceManager::Open(const std::string& master, int masterPortNumber) {
    masterAddress = master == "0.0.0.0" ? "127.0.0.1" : master;
    masterPort = masterPortNumber;
    port = ManagerPort.Get();
    // The range is checked before the cast to 16 bits, which would turn 65537 into 1.
    if (port < 1 || port > UINT16_MAX || !peer->Initialize(ManagerAddress, uint16_t(port), "", MaxInstances)) {
        Log::Error("[InstanceManager] Cannot listen on {0}:{1}: is the port in use?", ManagerAddress, port);
        return false;
    }
    Log::Info("[InstanceManager] Listening for instances on {0}:{1}", ManagerAddress, port);
    return KeepAssignments();
}

// The path is cleared first and set again only once the file is written, so Launch names the file
// only if there are settings to hand over and they were stored.
bool InstanceManager::KeepAssignments() {
    assignmentsFile.clear();
    std::string lines;
    for (const std::string& assignment : forwarded.assignments) {
        // One line a setting: a value that breaks the line would set whatever follows it.
        if (assignment.find_first_of("\r\n") != assignment.npos) {
            // Just the part before the equals sign is logged, as the value may be a key.
            Log::Warning("[InstanceManager] The instances do not get a setting whose value spans lines: {0}",
                         assignment.substr(0, assignment.find('=')));
            continue;
        }
        lines += assignment + "\n";
    }
    if (lines.empty()) return true;
    // Keys may be among them, so that the file is this user's alone, and they stay off the command line.
    const std::filesystem::path file = Files::StateFolder() / "instance.settings";
    if (!Files::WriteAtomically(file, "# The command line's settings of the services, for their instances\n" + lines,
                                Files::Access::OwnerOnly)) {
        Log::Error("[InstanceManager] Cannot write {0}, which hands the services' settings to the instances",
                   file.string());
        return false;
    }
    assignmentsFile = file;
    return true;
}

std::optional<InstanceTicket> InstanceManager::Launch(const InstanceOrder& order) {
    InstanceTicket ticket{.guid = Guid::New().ToString(),
                          .password = NewPassword(),
                          .address = InstanceAddress.Get(),
                          .port = FreePort()};
    if (!ticket.port) {
        Log::Error("[InstanceManager] No free port on {0} for an instance", ticket.address);
        return std::nullopt;
    }
    Instance instance{.roomId = order.roomId, .port = ticket.port, .launchedAt = Clock::Seconds()};
    instance.folder = Files::StateFolder() / "instances" / ticket.guid;
    std::error_code error;
    // The error is not looked at here: without the folder the log file cannot be opened below, and
    // the launch fails there.
    std::filesystem::create_directories(instance.folder, error);

    // The command is split at blanks with no quoting, so a path with a blank in it would come
    // apart. Empty words from doubled blanks are dropped.
    std::vector<std::string> words = Strings::Split(InstanceCommand.Get(), ' ');
    std::erase_if(words, [](const std::string& word) { return word.empty(); });
    if (words.empty()) words.push_back((Files::ProgramFolder() / "torvane").string());
    if (!forwarded.settingsUrl.empty()) words.insert(words.end(), {"--set", "settings.url=" + forwarded.settingsUrl});
    for (const std::string& file : forwarded.files) words.insert(words.end(), {"--config", file});
    if (!assignmentsFile.empty()) words.insert(words.end(), {"--config", assignmentsFile.string()});
    words.insert(words.end(), {"--data-dir", instance.folder.string(), "-LaunchInstance"});
    // The password is the fifth of the words added next, hence four past the present end. With the
    // default command and no settings there are 4 words so far, and the password lands at index 8.
    // A change in the order of the words below must change this number too, or the log shows the
    // password.
    const size_t passwordAt = words.size() + 4;
    words.insert(words.end(),
                 {std::to_string(order.roomId), ticket.guid, std::to_string(order.presetId),
                  std::to_string(order.maxPlayers), ticket.password, masterAddress, std::to_string(masterPort),
                  ticket.address, std::to_string(ticket.port), ManagerAddress, std::to_string(port)});

    // The pointers lead into the strings of words, which must not change until the exec. The list
    // is made before the fork, so that the child has no memory to allocate, and ends in the null
    // that execvp needs.
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const std::string logFile = (instance.folder / "output.log").string();
    // Close-on-exec keeps these descriptors out of the new program; the copies that dup2 makes as
    // 0, 1 and 2 do not inherit the flag and stay open.
    const int output = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = getpid();
    instance.pid = output < 0 || input < 0 ? -1 : fork();
    if (instance.pid == 0) {
        // Its own group, so that a Ctrl-C reaches this program alone, which then ends its instances in order.
        setpgid(0, 0);
        // Linux sends this signal when the thread that forked ends, not just the process, so
        // Launch belongs on a thread that lives as long as the instances.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between the fork and the call above, no signal would come any more; a
        // changed parent id shows this, and the child ends itself.
        if (getppid() != parent) _exit(1);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(arguments[0], arguments.data());
        // Reached when execvp has failed. _exit leaves out the exit handlers and buffers copied
        // from the parent, and ReapEnded later reports code 127.
        _exit(127);
    }
    if (output >= 0) close(output);
    if (input >= 0) close(input);
    if (instance.pid < 0) {
        Log::Error("[InstanceManager] Cannot start {0}: {1}", words[0], std::strerror(errno));
        return std::nullopt;
    }
    // Parent and child both set the group, because either may run first, and a kill of the group
    // must find it as soon as Launch returns.
    setpgid(instance.pid, instance.pid);
    Log::Info("[InstanceManager] Instance {0} [pid: {1}] started for the room {2}: {3}", ticket.guid, instance.pid,
              order.roomId, Masked(words, passwordAt));
    instances[ticket.guid] = std::move(instance);
    return ticket;
}

// An instance that was just launched may not have bound its port yet, and the system could give
// out that port again; hence the comparison with the ports on record. Sixteen failed tries give 0,
// which Launch takes as no port.
int InstanceManager::FreePort() const {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int candidate = PortOfTheSystem(InstanceAddress.Get());
        const bool isTaken =
            candidate == masterPort || candidate == port ||
            std::ranges::any_of(instances, [&](const auto& entry) { return entry.second.port == candidate; });
        if (candidate && !isTaken) return candidate;
    }
    return 0;
}

// Records are read first, so that a first report that is already waiting counts before the launch
// timeout is checked, and the last words of an ended instance arrive while its entry is still
// there.
void InstanceManager::Step() {
    ReadRecords();
    GiveUpLateInstances();
    ReapEnded();
}

void InstanceManager::ReadRecords() {
    peer->Update();
    while (const NetworkLib::PacketPoolItemRef packet = peer->ReceivePacket()) {
        if (packet->ID() != NetworkLib::MessageID::ID_USER_PACKET_ENUM) continue;
        const auto bytes = packet->UserData();
        OnRecord(std::string(bytes.begin(), bytes.end()));
    }
}

// The record names its type for readers that build objects from type names; this one reads plain data and names.
void InstanceManager::OnRecord(const std::string& text) {
    std::string guid;
    std::vector<std::string> players;
    // Everything is gathered in locals, so a malformed record leaves the instance untouched. A
    // null player list counts as an empty one.
    try {
        const Data record = Data::Parse(text);
        guid = record.At("Guid").AsText();
        if (const Data& listed = record.At("CurrentPlayers"); !listed.IsNull())
            for (const Data& name : listed.Items()) players.push_back(name.AsText());
    } catch (const DataError& error) {
        return Log::Warning("[InstanceManager] A record that is no state record: {0}", error.what());
    }
    const auto found = instances.find(guid);
    if (found == instances.end())
        return Log::Warning("[InstanceManager] A record of the unknown instance {0}", Data(guid).ToJson());
    Instance& instance = found->second;
    // The exchange gives the old flag and sets it in one go. A first record with no players equals
    // the empty list on file, and must still get past the next line to raise onReady.
    const bool isFirst = !std::exchange(instance.hasReported, true);
    if (!isFirst && instance.players == players) return;
    instance.players = std::move(players);
    Log::Info("[InstanceManager] Instance {0} of the room {1} reports {2} players", guid, instance.roomId,
              instance.players.size());
    if (isFirst && onReady) onReady(guid);
}

void InstanceManager::GiveUpLateInstances() {
    for (auto& [guid, instance] : instances)
        if (!instance.hasReported && !instance.isGivenUp &&
            Clock::Seconds() - instance.launchedAt > LaunchTimeout.Get()) {
            // The flag keeps later steps from killing and logging again. The entry itself stays
            // until ReapEnded has collected the process, and onGone is raised there.
            instance.isGivenUp = true;
            Log::Warning("[InstanceManager] Instance {0} did not come up within {1} s, and is ended", guid,
                         LaunchTimeout.Get());
            kill(-instance.pid, SIGKILL);
        }
}

void InstanceManager::ReapEnded() {
    for (auto entry = instances.begin(); entry != instances.end();) {
        const auto& [guid, instance] = *entry;
        int status = 0;
        if (waitpid(instance.pid, &status, WNOHANG) != instance.pid) {
            ++entry;
            continue;
        }
        // What it started goes with it.
        kill(-instance.pid, SIGKILL);
        // A clean end deletes the folder, while any other keeps it for its output.log: exit code
        // 127 or a kill for lateness leaves the folder behind. During StopAll a death by signal is
        // expected and counts as clean.
        const bool isClean = (WIFEXITED(status) && WEXITSTATUS(status) == 0) || isStopping;
        if (isClean) {
            Log::Info("[InstanceManager] Instance {0} of the room {1} has ended", guid, instance.roomId);
            std::error_code error;
            std::filesystem::remove_all(instance.folder, error);
        } else {
            Log::Warning("[InstanceManager] Instance {0} of the room {1} ended with {2} {3}; its output is in {4}",
                         guid, instance.roomId, WIFEXITED(status) ? "code" : "signal",
                         WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status),
                         (instance.folder / "output.log").string());
        }
        // guid refers into the entry that is about to be erased, hence the copy. The callback
        // comes after the erasure, so the instance is no longer found from inside it.
        const std::string ended = guid;
        entry = instances.erase(entry);
        if (onGone) onGone(ended);
    }
}

void InstanceManager::StopAll() {
    if (instances.empty()) return;
    Log::Info("[InstanceManager] Ending {0} instances", instances.size());
    isStopping = true;
    for (const auto& [guid, instance] : instances) kill(-instance.pid, SIGTERM);
    const double deadline = Clock::Seconds() + StopTimeout.Get();
    while (!instances.empty() && Clock::Seconds() < deadline) {
        ReapEnded();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const auto& [guid, instance] : instances) kill(-instance.pid, SIGKILL);
    // After SIGKILL there is no deadline: the loop goes on until the ended processes have been
    // collected, so that none is left as a zombie.
    while (!instances.empty()) {
        ReapEnded();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    isStopping = false;
}

// Nothing means unknown or not yet heard from; an empty list means that the instance has reported
// and has no players.
std::optional<std::vector<std::string>> InstanceManager::PlayersOf(const std::string& guid) const {
    const auto found = instances.find(guid);
    if (found == instances.end() || !found->second.hasReported) return std::nullopt;
    return found->second.players;
}

} // namespace Torvane::Services
