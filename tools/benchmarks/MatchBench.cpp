// Whole matches on the release build with the shipped content, as players meet them: the services and the
// instances that they start run in processes of their own, and a player's game runs in this one, on the real clock.
//
// instance: a dedicated instance of capture the point with its room full of bots, measured from outside its process
//           while the bots fight; then the same with twice the bots.
// client:   a player's game in a battle royale of ten on Hearthvale island, drawn at 1280×720 at its default quality
//           by the software renderer, while he plays the fight as the test driver does.
#include "actors/player/PlayerController.h"
#include "ai/emulation/ActorBehaviourEmulator.h"
#include "benchmarks/Bench.h"
#include "combat/health/Health.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "engine/platform/Signals.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace Torvane {
namespace {

using SteadyClock = std::chrono::steady_clock;

double MillisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Milliseconds since midnight of a log line's stamp, "HH:MM:SS.mmm".
std::optional<double> StampOf(const std::string& line) {
    int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    if (std::sscanf(line.c_str(), "%2d:%2d:%2d.%3d", &hours, &minutes, &seconds, &milliseconds) != 4)
        return std::nullopt;
    return ((hours * 60.0 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

std::string LineWith(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == log.npos) return "";
    const size_t start = log.rfind('\n', at);
    return log.substr(start == log.npos ? 0 : start + 1, at - (start == log.npos ? 0 : start + 1));
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// What /proc says of a process: its processor time in seconds and its peak resident size in megabytes.
double ProcessorSecondsOf(pid_t pid) {
    const std::string stat = Files::Read(fmt::format("/proc/{}/stat", pid)).value_or("");
    const size_t name = stat.rfind(')');
    if (name == stat.npos) throw std::runtime_error("the process has gone");
    const std::vector<std::string> fields = Strings::Split(stat.substr(name + 2), ' ');
    // After the name: state is the first, user time the twelfth and system time the thirteenth.
    return double(std::stoll(fields.at(11)) + std::stoll(fields.at(12))) / double(sysconf(_SC_CLK_TCK));
}

double ProcessorMillisecondsOf(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1000 + double(time.tv_nsec) / 1e6;
}

// How long this process's threads have been ready to run without a core to run on, in all, in milliseconds: what a
// busy machine costs them. Zero where the system keeps no such count.
double MillisecondsWaitingForACore() {
    double waiting = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        // Its time on a core, its time waiting for one, in nanoseconds, and how many times it ran.
        double running = 0, ready = 0;
        if (std::ifstream(task.path() / "schedstat") >> running >> ready) waiting += ready / 1e6;
    }
    return waiting;
}

double PeakMegabytesOf(pid_t pid) {
    const std::string status = Files::Read(fmt::format("/proc/{}/status", pid)).value_or("");
    const size_t at = status.find("VmHWM:");
    if (at == status.npos) throw std::runtime_error("the instance has gone");
    return std::stod(status.substr(at + 6)) / 1024;
}

// Stops the wait for anything once the bench is asked to end, so that what it started is ended in order and its
// folder removed on the way out.
void ThrowIfInterrupted() {
    if (Signals::StopRequested()) throw std::runtime_error("interrupted");
}

// A folder that goes when this object does.
struct TemporaryFolder {
    explicit TemporaryFolder(std::filesystem::path path) : path(std::move(path)) {
        std::filesystem::remove_all(this->path);
        std::filesystem::create_directories(this->path);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path path;
};

// The first error that the log tells, if it tells any.
std::string FirstErrorIn(const std::string& log) {
    static const std::regex error(R"((?:^|\n)[0-9:.]+ (?:\x1b\[[0-9;]*m)?(?:error|critical)[^\n]*)");
    std::smatch found;
    if (!std::regex_search(log, found, error)) return "";
    const std::string line = found.str();
    return line.substr(line.find_first_not_of('\n'));
}

// The services on free loopback ports, serving the shipped settings documents, with their data in a folder that
// goes with them. Their instances are started by them, as in play.
class Services {
public:
    explicit Services(const std::string& roomSizes)
        : folder(std::filesystem::temp_directory_path() / fmt::format("torvane-bench-{}", getpid())) {
        // A signal from here on ends the services and their instances and removes the folder.
        Signals::Install();
        const int settingsPort = FreeLoopbackPort();
        config = folder.path / "bench.conf";
        Files::WriteAtomically(config, fmt::format("master.port={}\nmanager.port={}\nsettings.service_port={}\n"
                                                   "settings.url=http://127.0.0.1:{}\nmaster.room_sizes={}\n",
                                                   FreeLoopbackPort(), FreeLoopbackPort(), settingsPort, settingsPort,
                                                   roomSizes));
        process.emplace(std::vector<std::string>{(Files::ProgramFolder() / "torvane-services").string(), "--data-dir",
                                                 (folder.path / "services").string(), "--config", config.string()},
                        std::vector<std::string>{}, folder.path / "services.log");
        Await([&] { return Contains(process->Output(), "[Services] Ready"); }, 20, "the services to start");
    }

    ~Services() {
        process->Terminate();
        for (const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
             !process->ExitCode() && SteadyClock::now() < deadline;)
            Clock::Sleep(0.05);
    }

    // The instance that they started first, once it runs.
    struct Instance {
        pid_t pid = 0;
        std::filesystem::path log;
    };
    std::optional<Instance> FirstInstance() const {
        static const std::regex started(R"(Instance ([0-9a-f-]{36}) \[pid: (\d+)\] started)");
        std::smatch found;
        const std::string log = process->Output();
        if (!std::regex_search(log, found, started)) return std::nullopt;
        return Instance{pid_t(std::stoi(found[2])),
                        folder.path / "services" / "instances" / found[1].str() / "output.log"};
    }

    std::string Log() const { return process->Output(); }

    // Why a wait may have been in vain: the first error that the first instance, or else the services, logged.
    std::string Trouble() const {
        const std::optional<Instance> instance = FirstInstance();
        if (const std::string line = FirstErrorIn(instance ? Files::Read(instance->log).value_or("") : "");
            !line.empty())
            return "; the instance logged: " + line;
        const std::string line = FirstErrorIn(Log());
        return line.empty() ? "" : "; the services logged: " + line;
    }

    static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != text.npos; }

    template <class Condition> void Await(Condition done, double seconds, const std::string& what) const {
        for (const double deadline = Clock::Seconds() + seconds; !done(); Clock::Sleep(0.05)) {
            ThrowIfInterrupted();
            if (Clock::Seconds() > deadline) throw std::runtime_error("waited in vain for " + what + Trouble());
        }
    }

    // Before the process, so that it goes only once the process has ended, also when the start fails.
    const TemporaryFolder folder;
    std::filesystem::path config;

private:
    std::optional<ChildProcess> process;
};

// A player's game in this process, its preferences in the services' folder: it boots, logs in and goes to a
// match by the main menu's button. Every frame is timed by itself, in its logic and in its drawing, and so is what it
// cost the processor and how long its threads waited for a core.
class Player {
public:
    struct Frame {
        double logicMs, drawMs;
        double mainProcessorMs;   // the game's own thread, which also hands the draws to the rasteriser
        double processorMs;       // all the process's threads, the rasteriser's among them
        double waitingForCoresMs; // all the process's threads, summed
        double Ms() const { return logicMs + drawMs; }
    };

    Player(const Services& services, bool drawing) : drawing(drawing), services(services) {
        Files::SetDataFolder(services.folder.path / "player");
        Settings::LoadFile(services.config);
        if (drawing) {
            GraphicsDevice::Get().Open({.size = {1280, 720}, .windowless = true});
            Screen::SetResolution(1280, 720, false);
        }
        const auto start = SteadyClock::now();
        SceneDirector::Current().LoadNow("Boot");
        Until([] { return GameManager::instance && IsIn(Scenes::Login); }, 30, "the login scene");
        Network().ConnectToMasterServer();
        Until([this] { return Master().IsConnected() && IsIn(Scenes::MainMenu); }, 30, "the main menu");
        loginMs = MillisecondsSince(start);
    }

    static bool IsIn(Scenes scene) {
        const LoadingManager& loading = *GameManager::instance->loadingManager;
        return !loading.IsSceneLoading() && loading.CurrentScene() == scene;
    }
    static NetworkManager& Network() { return *GameManager::instance->networkManager; }
    static MasterServerClient& Master() { return *Network().masterServerClient; }
    static Ref<PlayerController> Local() { return MatchPlayers() ? MatchPlayers()->LocalPlayer() : nullptr; }

    // Into a matchmaking room of the preset, until the map has loaded and his body stands in it.
    void Play(uint8_t preset) {
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(preset);
        Master().SendFindAndJoinToMatchMakingRoom(
            GameManager::instance->gameModePresetSelector->SelectedGameModePreset());
        std::optional<SteadyClock::time_point> loadStart;
        const LoadingManager& loading = *GameManager::instance->loadingManager;
        const auto isMap = [](Scenes scene) {
            return std::ranges::find(LoadingManager::serviceScenes, scene) == LoadingManager::serviceScenes.end();
        };
        Until(
            [&] {
                if (!loadStart && loading.IsSceneLoading() && isMap(loading.CurrentLoadingScene()))
                    loadStart = SteadyClock::now();
                if (loadStart && !mapLoadMs && !loading.IsSceneLoading() && isMap(loading.CurrentScene()))
                    mapLoadMs = MillisecondsSince(*loadStart);
                return mapLoadMs && MatchPlayers() && MatchPlayers()->IsLocalPlayerSpawned();
            },
            120, "the match");
    }

    // Runs frames at the game's own rate, as its loop does, until the condition holds.
    template <class Condition> void Until(Condition done, double seconds, const std::string& what) {
        for (const double deadline = Clock::Seconds() + seconds; !done(); RunFrame()) {
            ThrowIfInterrupted();
            if (Clock::Seconds() > deadline)
                throw std::runtime_error("waited in vain for " + what + services.Trouble());
        }
    }

    void RunFrame() {
        const int rate = Time::TargetFrameRate();
        due = std::max(due + (rate > 0 ? 1.0 / rate : 0), Clock::Seconds());
        Clock::Sleep(std::max(0.0, due - Clock::Seconds()));
        const double now = Clock::Seconds();
        const double waiting = MillisecondsWaitingForACore();
        const double processor = ProcessorMillisecondsOf(CLOCK_PROCESS_CPUTIME_ID);
        const double mainProcessor = ProcessorMillisecondsOf(CLOCK_THREAD_CPUTIME_ID);
        const auto start = SteadyClock::now();
        world.Frame(float(now - std::exchange(last, now)));
        const double logic = MillisecondsSince(start);
        if (drawing) GraphicsDevice::Get().DrawFrame();
        const double whole = MillisecondsSince(start);
        frames.push_back({logic, whole - logic, ProcessorMillisecondsOf(CLOCK_THREAD_CPUTIME_ID) - mainProcessor,
                          ProcessorMillisecondsOf(CLOCK_PROCESS_CPUTIME_ID) - processor,
                          std::max(0.0, MillisecondsWaitingForACore() - waiting)});
    }

    // Deaths of the match's actors since the last call began counting.
    int CountDeaths() {
        int deaths = 0;
        if (const Ref<PlayerManager> players = MatchPlayers())
            for (const auto& [netId, player] : players->players) {
                const bool dead = player && player->health && player->health->IsDead();
                if (dead && !dying.contains(netId)) ++deaths;
                if (dead)
                    dying.insert(netId);
                else
                    dying.erase(netId);
            }
        return deaths;
    }

    static int BotCount() {
        int bots = 0;
        if (const Ref<PlayerManager> players = MatchPlayers())
            for (const auto& [netId, player] : players->players) bots += player && player->Actor()->IsBot();
        return bots;
    }

    World world;
    const bool drawing;
    double loginMs = 0;
    std::optional<double> mapLoadMs;
    std::vector<Frame> frames;

private:
    const Services& services;
    double due = Clock::Seconds(), last = due;
    std::set<int> dying;
};

constexpr double FightSeconds = 30;

struct InstanceRun {
    int bots = 0, deaths = 0;
    double cpuPercent = 0, peakMb = 0, readyMs = 0, seconds = 0;
};

// A room of capture the point for so many bots and the one player who asks for it, measured from its start.
InstanceRun RunInstance(int bots) {
    Services services(fmt::format("123={}", bots + 1));
    Player player(services, false);
    player.Play(123);
    const Services::Instance instance = *services.FirstInstance();
    player.Until([] { return MatchModes() && MatchModes()->IsGameStarted(); }, 60, "the start of the match");
    player.Until([&] { return Player::BotCount() >= bots; }, 30, fmt::format("{} bots", bots));

    InstanceRun run;
    const std::string readyLog = Files::Read(instance.log).value_or("");
    const auto started = StampOf(LineWith(services.Log(), "[pid: " + std::to_string(instance.pid) + "] started"));
    const auto ready = StampOf(LineWith(readyLog, "Ready for incoming connections!"));
    if (!started || !ready) throw std::runtime_error("the instance's start or readiness is in no log");
    run.readyMs = *ready - *started;

    const size_t deathsBefore = CountOf(Files::Read(instance.log).value_or(""), "] died");
    const double cpuBefore = ProcessorSecondsOf(instance.pid);
    const auto start = SteadyClock::now();
    player.Until([&] { return MillisecondsSince(start) >= FightSeconds * 1000; }, FightSeconds + 10, "the fight");
    run.seconds = MillisecondsSince(start) / 1000;
    run.cpuPercent = 100 * (ProcessorSecondsOf(instance.pid) - cpuBefore) / run.seconds;
    run.peakMb = PeakMegabytesOf(instance.pid);
    run.deaths = int(CountOf(Files::Read(instance.log).value_or(""), "] died") - deathsBefore);
    run.bots = Player::BotCount();
    if (!MatchModes() || MatchModes()->IsGameEnded())
        throw std::runtime_error("the match ended before its fight was measured");
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) return INFINITY;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

BENCH(instance) {
    Log::SetConsoleLevel(LogLevel::Error);
    const InstanceRun full = RunInstance(32);
    ReportFigure("instance_cpu_percent", full.cpuPercent);
    ReportFigure("instance_peak_mb", full.peakMb);
    ReportFigure("instance_ready_ms", full.readyMs);
    ReportFigure("instance_bots", full.bots);
    ReportFigure("instance_deaths", full.deaths);
    ReportFigure("instance_seconds", full.seconds);
    // A room holds at most 64, the player who asks for it among them: 63 bots are as near to twice as it goes.
    const InstanceRun twice = RunInstance(63);
    ReportFigure("instance_twice_bots", twice.bots);
    ReportFigure("instance_twice_deaths", twice.deaths);
    ReportFigure("instance_twice_cpu_percent", twice.cpuPercent);
    ReportFigure("instance_twice_peak_mb", twice.peakMb);
    ReportFigure("instance_twice_cpu_ratio", twice.cpuPercent / full.cpuPercent);
}

BENCH(client) {
    Log::SetConsoleLevel(LogLevel::Error);
    Services services("0=10");
    Player player(services, true);
    ReportFigure("login_ready_ms", player.loginMs);
    player.Play(0);
    ReportFigure("map_load_ms", *player.mapLoadMs);
    const Ref<GameModeManager> modes = MatchModes();
    player.Until([&] { return modes->IsGameStarted(); }, 60, "the start of the match");
    const Ref<LandingController> landing = modes->gameMode->FindComponent<LandingController>();
    if (landing) {
        player.Until([&] { return landing->IsFalling(); }, 60, "the drop");
        player.Until([&] { return !landing->IsFalling(); }, 60, "the landing");
    }
    // He plays as the test driver plays: at random, through his own inputs.
    Player::Local()->Host()->AddComponent<ActorBehaviourEmulator>();

    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    const auto received = session->Stats();
    player.frames.clear();
    player.CountDeaths();
    int deaths = 0;
    const double processorBefore = ProcessorSecondsOf(getpid());
    const auto start = SteadyClock::now();
    player.Until(
        [&] {
            deaths += player.CountDeaths();
            return MillisecondsSince(start) >= FightSeconds * 1000 || modes->IsGameEnded();
        },
        FightSeconds + 10, "the fight");
    const double seconds = MillisecondsSince(start) / 1000;
    const double processorSeconds = ProcessorSecondsOf(getpid()) - processorBefore;
    const auto now = session->Stats();
    if (Screen::Width() != 1280 || Screen::Height() != 720)
        throw std::runtime_error(fmt::format("the game drew at {}×{}", Screen::Width(), Screen::Height()));

    std::vector<double> whole, logic, waiting;
    for (const Player::Frame& frame : player.frames) {
        whole.push_back(frame.Ms());
        logic.push_back(frame.logicMs);
        waiting.push_back(frame.waitingForCoresMs);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    ReportFigure("client_frame_ms", Median(whole));
    ReportFigure("client_hitch_ms", std::ranges::max(whole));
    // All the game's threads, the renderer's among them: what a frame costs whatever else the machine is doing.
    ReportFigure("client_frame_processor_ms", 1000 * processorSeconds / double(player.frames.size()));
    // What the slowest frame was made of: the work of a frame costs about the same processor time whatever the
    // machine; where the frame is slow because its threads were kept waiting for a core, it shows here.
    const Player::Frame& worst = *std::ranges::max_element(player.frames, {}, &Player::Frame::Ms);
    ReportFigure("client_hitch_processor_ms", worst.processorMs);
    ReportFigure("client_hitch_main_processor_ms", worst.mainProcessorMs);
    ReportFigure("client_hitch_waiting_for_cores_ms", worst.waitingForCoresMs);
    ReportFigure("client_frame_waiting_for_cores_ms", Median(waiting));
    ReportFigure("client_frames_over_100ms", double(std::ranges::count_if(whole, [](double ms) { return ms > 100; })));
    ReportFigure("client_logic_ms", Median(logic));
    ReportFigure("client_peak_mb", double(usage.ru_maxrss) / 1024);
    ReportFigure("client_down_kbytes", double(now.inBytes - received.inBytes) / 1024 / seconds);
    ReportFigure("client_frames", double(player.frames.size()));
    ReportFigure("client_records", double(now.inPackages - received.inPackages));
    ReportFigure("client_players", double(MatchPlayers()->players.size()));
    ReportFigure("client_deaths", deaths);
    ReportFigure("client_seconds", seconds);
}

} // namespace Torvane
