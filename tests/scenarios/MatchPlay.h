#pragma once

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/Scenario.h"
#include "support/ServiceTour.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

// This process's player in its match.
inline Ref<PlayerController> LocalPlayer() { return MatchPlayers() ? MatchPlayers()->LocalPlayer() : nullptr; }

// The environment's hits on this process's player, such as a damage zone's, with the time of each, for as long as
// this lives.
struct EnvironmentHits {
    struct Hit {
        double at;
        float value;
    };

    EnvironmentHits() {
        LocalPlayer()->health->ImpactReceived.Add(listener.get(), [this](Ref<Health>, const Impact& hit, float) {
            if (hit.impactSource && hit.impactSource->impactDataId == ImpactDataId::Environment)
                hits.push_back({Clock::Seconds(), hit.PureValue()});
        });
    }

    std::vector<Hit> hits;
    // Goes first, and its handler with it.
    const std::unique_ptr<Object> listener = std::make_unique<Object>();
};

// The rim that this process shows on a player's body.
inline Color RimOf(const Ref<PlayerController>& player) {
    return player->skin->FindComponent<SkinnedMeshRenderer>()->Properties().GetColor("_RimColor");
}

// The other player of a match of two, once his body has loaded.
inline Ref<PlayerController> OtherPlayer() {
    if (!MatchPlayers()) return nullptr;
    for (const auto& [netId, player] : MatchPlayers()->players)
        if (const Ref<PlayerController> other = player.As<PlayerController>();
            other && other != LocalPlayer() && other->IsSkinLoaded())
            return other;
    return nullptr;
}

// A player's game on the real clock, driven through its hub as its menus would drive it. Its connections give up
// on a silent server after six seconds instead of thirty.
class Player {
public:
    explicit Player(const std::string& config) {
        Settings::LoadFile(config);
        world.GetContent().AddText("network/session", R"({
            "components": {
                "NetworkApi::InstanceServerClient": {},
                "NetworkApi::OperationsHandlers::Room": {},
                "NetworkApi::TimeSynchronizer": {},
                "NetworkApi::InstanceServerEchoListener": { "disconnectionTimeout": 6 },
                "NetworkObjectsManager": { "prefabsLibrary": "@libraries/network_prefabs" },
                "RpcOperationsHandler": {},
                "MasterServerEchoListener": { "disconnectionTimeout": 6 }
            }
        })");
        SceneDirector::Current().LoadNow("Boot");
        Until([] { return GameManager::instance && IsIn(Scenes::Login); });
    }

    static bool IsIn(Scenes scene) {
        const LoadingManager& loading = *GameManager::instance->loadingManager;
        return !loading.IsSceneLoading() && loading.CurrentScene() == scene;
    }
    NetworkManager& Network() const { return *GameManager::instance->networkManager; }
    MasterServerClient& Master() const { return *Network().masterServerClient; }
    bool InRoom() const { return Network().instanceServerClient->InRoom(); }

    void LogIn() {
        Network().ConnectToMasterServer();
        Until([this] { return Master().IsConnected() && IsIn(Scenes::MainMenu); });
    }
    // What the main menu's button does.
    void Play() {
        Master().SendFindAndJoinToMatchMakingRoom(
            GameManager::instance->gameModePresetSelector->SelectedGameModePreset());
        Until([this] { return InRoom(); });
    }
    // Logs in and joins a room of the preset, as one who picks its mode in the main menu and presses play.
    void PlayPreset(int preset) {
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(uint8_t(preset));
        LogIn();
        Play();
    }
    void Until(const std::function<bool()>& condition, double seconds = 90,
               std::source_location where = std::source_location::current()) {
        const double deadline = Clock::Seconds() + seconds * DeadlineScale();
        world.Run([&] { return condition() || Clock::Seconds() >= deadline; });
        if (!condition())
            throw std::runtime_error(fmt::format("{}:{}: waited in vain", where.file_name(), where.line()));
    }

private:
    World world;
};

// The groups of the document that the game ships, for Configure, so that the services serve what players get.
inline std::string ShippedGroups() {
    const std::string shipped = Files::Read(Files::SourceFolder() / "content/remote_settings/66.settings").value_or("");
    const size_t open = shipped.find('['), close = shipped.rfind(']');
    if (open == shipped.npos || close == shipped.npos || open >= close)
        throw std::runtime_error("the shipped settings hold no list of groups");
    return ", " + shipped.substr(open + 1, close - open - 1);
}

// Served groups, for Configure, under which the debug preset's match starts two seconds after its room is full.
inline constexpr const char* QuickDebugStart =
    R"(, {"name": "preset_debug", "data": [{"name": "game_start_time", "value": 2}]})";

// The services, their settings, and what they say of their instances.
class Match : public Scenario, public LoopbackServices {
public:
    Match() : LoopbackServices(static_cast<Scenario&>(*this)) {}

    // Writes the settings of every process, with the served document that shortens an empty room's life.
    // `descriptors` are more served groups, `options` more lines of every process's settings. The empty room's
    // life is scaled as the deadlines are: in a slower build a player may still be loading the map when it ends.
    std::string Configure(float emptyRoomSeconds, const std::string& descriptors = "",
                          const std::string& options = "") {
        const std::string config = WriteConfig("match.conf",
                                               fmt::format(R"([{{"name": "network", "data": [
                                   {{"name": "empty_instance_room_timeout", "value": {}}}]}}{}])",
                                                           emptyRoomSeconds * DeadlineScale(), descriptors),
                                               options);
        Signal("config", config);
        return config;
    }

    struct Instance {
        std::string guid;
        pid_t pid;
    };
    // The instances started so far, in order. From here on their output stays readable, though the services remove
    // an instance's folder when it ends well.
    std::vector<Instance> Instances() const {
        std::vector<Instance> found;
        const std::string log = LogOf("services");
        const std::regex started(R"(Instance ([0-9a-f-]{36}) \[pid: (\d+)\] started)");
        for (auto match = std::sregex_iterator(log.begin(), log.end(), started); match != std::sregex_iterator();
             ++match) {
            found.push_back({(*match)[1], pid_t(std::stoi((*match)[2]))});
            Output(found.back());
        }
        return found;
    }
    std::string OutputOf(const Instance& instance) const {
        std::ifstream& output = Output(instance);
        output.clear();
        output.seekg(0);
        return std::string(std::istreambuf_iterator<char>(output), {});
    }
    // The password on the instance's command line, which no log may show.
    static std::string PasswordOf(const Instance& instance) {
        const auto words =
            Strings::Split(Files::Read(fmt::format("/proc/{}/cmdline", instance.pid)).value_or(""), '\0');
        const auto marker = std::ranges::find(words, "-LaunchInstance");
        return std::distance(marker, words.end()) > 5 ? *(marker + 5) : "";
    }

private:
    // An open file can still be read once its name is gone.
    std::ifstream& Output(const Instance& instance) const {
        auto& output = outputs[instance.guid];
        if (!output || !output->is_open())
            output = std::make_unique<std::ifstream>(TestFolder() / "scenario" / "services data" / "instances" /
                                                     instance.guid / "output.log");
        return *output;
    }

    mutable std::map<std::string, std::unique_ptr<std::ifstream>> outputs;
};

inline bool MatchStarted() { return MatchModes() && MatchModes()->IsGameStarted(); }

// What the instance says when a member sends what no honest one does.
inline constexpr std::string_view InstanceRefusals[] = {"NetworkObject(s) that he does not own",
                                                        "which the room does not hold! It is not kept",
                                                        "bytes of buffered calls",
                                                        "and cannot join it again",
                                                        "bytes that a packet holds",
                                                        "which the room has never held",
                                                        "sends remote calls faster than"};

// What a game says when it drops calls that another member sent for objects that it does not have.
inline constexpr std::string_view HeldCallRefusals[] = {"pass the bound of", "waited for an object that never came"};

// The instance that played the match logged no error, nor refused what an honest player sent.
inline void ExpectACleanInstance(const Match& match) {
    ASSERT_FALSE(match.Instances().empty());
    const std::string output = match.OutputOf(match.Instances()[0]);
    EXPECT_EQ(output.find(" error "), std::string::npos) << output;
    EXPECT_FALSE(std::ranges::any_of(Strings::Split(output, '\n'), IsErrorLine)) << output;
    for (const std::string_view refusal : InstanceRefusals)
        EXPECT_EQ(output.find(refusal), std::string::npos) << refusal << "\n" << output;
}

} // namespace Torvane
