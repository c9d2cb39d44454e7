#pragma once

#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "ai/managers/BotManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/start/GameModeStarter.h"
#include "net/replication/session/InstanceServerClient.h"
#include "server/launch/Launcher.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "support/FreePort.h"
#include "support/TestGame.h"

#include <string>
#include <vector>

namespace Torvane {

// A listen host of a room for six (or `roomSize`), alone with the bots of a preset, on the stepped clock, under the
// remote settings that the game ships and then the `tuning` document's. Its match starts when the test says so.
struct ListenMatch {
    explicit ListenMatch(uint8_t preset, const std::string& tuning = "", uint8_t roomSize = 6)
        : game([](TestWorld&) { Settings::Set("server.listen", "true"); }) {
        TestGame::Tune(Files::Read(Files::SourceFolder() / "content/remote_settings/66.settings").value_or(""));
        if (!tuning.empty()) TestGame::Tune(tuning);
        game.Hub().gameModePresetSelector->SwitchGameModePreset(preset);
        NetworkManager& network = *game.Hub().networkManager;
        network.defaultMaxPlayers = roomSize;
        network.serverSettings->instanceServerPort = FreePort();
        InstanceServer::Launcher::LaunchInstance();
        ready = game.StepUntil(
            [&] { return network.instanceServerClient->InRoom() && MatchPlayers() && Host() && Host()->IsReady(); },
            60);
    }

    static Ref<PlayerController> Host() { return MatchPlayers() ? MatchPlayers()->LocalPlayer() : nullptr; }

    static std::vector<Ref<AiPlayerController>> Bots() {
        std::vector<Ref<AiPlayerController>> bots;
        if (MatchPlayers())
            for (const auto& [netId, player] : MatchPlayers()->players)
                if (const auto brain = player ? player->FindComponent<AiPlayerController>() : nullptr)
                    bots.push_back(brain);
        return bots;
    }

    // Keeps the host where he stands rather than dropping him from the sky; false where the mode drops nobody.
    [[nodiscard]] static bool KeepOnTheGround() {
        const Ref<LandingInitiator> landing = SceneObject::FindInScenes<LandingInitiator>();
        if (landing) landing->DestroyComponent();
        return bool(landing);
    }

    // Until the room is full: the host and a bot in every other player's place.
    [[nodiscard]] bool FillWithBots() {
        return game.StepUntil([] { return int(Bots().size()) == RoomPlayerPlaces() - 1; });
    }

    // Starts at once, as a full room would.
    [[nodiscard]] bool Start() {
        BattleManager::instance->gameModeStarter->StartGameSession();
        return game.StepUntil([] { return MatchModes()->IsGameStarted(); }, 30);
    }

    void Run(float seconds) {
        for (; seconds > 0; seconds -= Time::FixedStep) game.Step(Time::FixedStep);
    }

    TestGame game;
    bool ready = false;
};

} // namespace Torvane
