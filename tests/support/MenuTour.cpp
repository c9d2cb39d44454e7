/*
 * Walks through the game's menus against a master server that the test itself hosts. The
 * constructor sets up the server's answers and binds it, Boot brings the game to the login scene
 * and points it at that server, and LogIn goes on to the main menu, so they must be called in this
 * order. The room list is shared between ListRooms and the server's event handler, and both take
 * the mutex for it.
 */
#include "support/MenuTour.h"

#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "net/transport/messages/RequestMessage.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"
#include "support/Pictures.h"

namespace Torvane {

using NetworkBase::EventKey;

MenuTour::MenuTour(bool tester) {
    Settings::Set("settings.built_in", "true");
    master->greeting = {{EventKey::IsTester, tester}};
    master->onEvent = [this](NetworkBase::RequestMessage& request) {
        switch (request.messageContentCode) {
        case Code::Echo:
        case Code::StartApplicationPause:
        case Code::EndApplicationPause: return request.SendResponse();
        case Code::FindFreeRooms: {
            std::scoped_lock lock(mutex);
            return request.SendResponse(EventDictionary{{EventKey::FreeRooms, rooms}});
        }
        // Any other request gets no answer from this handler.
        default: return;
        }
    };
    master->Bind("127.0.0.1", masterPort);
}

// The handler reaches the room list and mutex through `this`, so the loop is finished before the
// members are destroyed.
MenuTour::~MenuTour() { master->FinishReceiveDataLoop(); }

// A failed ASSERT leaves only this method; the calling test goes on unless it checks for a fatal
// failure itself.
void MenuTour::Boot() {
    OpenGraphics({1280, 720});
    SceneDirector::Current().LoadNow("Boot");
    ASSERT_TRUE(world.StepUntil(RemoteSettingsLinker::HasLoaded));
    ASSERT_TRUE(ReachScene("Login"));
    // Set only now, as the game's manager exists once the login scene is reached, and before LogIn
    // makes the game connect.
    GameManager::instance->networkManager->serverSettings->masterServerPort = masterPort;
}

bool MenuTour::ReachScene(const std::string& scene, float seconds) {
    return world.StepUntil(
        [&] {
            // Fetched anew at each step, since there is no manager early in the boot. The name
            // alone would not do: the scene must also have finished loading.
            const Ref<GameManager> hub = GameManager::instance;
            return hub && !hub->loadingManager->IsSceneLoading() && hub->currentScene &&
                   hub->currentScene->Name() == scene;
        },
        seconds);
}

void MenuTour::LogIn(const std::string& email, const std::string& password) {
    ui.Tap("Email/Field");
    ui.Type(email);
    ui.Tap("Password/Field");
    ui.Type(password);
    ui.Tap("LogIn");
    // The connection is awaited apart from the scene, so that a failure shows whether the login or
    // the loading got stuck.
    ASSERT_TRUE(world.StepUntil([] { return GameManager::instance->networkManager->IsConnectedToMasterServer(); }));
    ASSERT_TRUE(ReachScene("MainMenu"));
    ui.Frames(3);
}

// Replaces the whole list; the game sees it with its next request for free rooms.
void MenuTour::ListRooms(std::vector<EventDictionary> listed) {
    std::scoped_lock lock(mutex);
    rooms = std::move(listed);
}

// Describes a room of this same build. The uid is derived from the id, so a room 3 has uid 21, and
// the two differ for every id but 0.
EventDictionary MenuTour::Room(int id, const std::string& name, uint8_t players, uint8_t maxPlayers, uint8_t presetId) {
    return {{EventKey::RoomId, id},
            {EventKey::RoomUid, id * 7},
            {EventKey::RoomName, name},
            {EventKey::BuildVersion, TORVANE_VERSION},
            {EventKey::MaxPlayers, maxPlayers},
            {EventKey::PlayersCount, players},
            {EventKey::GameModePresetId, presetId}};
}

void MenuTour::Shoot(const std::string& name) {
    ShootAtEachRatio(name, [this] { ui.Frames(2); });
}

} // namespace Torvane
