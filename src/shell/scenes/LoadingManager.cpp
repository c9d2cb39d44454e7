/*
 * Runs scene loads as a routine, one after another. LoadScene either starts the routine or queues
 * the request, and Update starts the next waiting one when the routine has ended. The routine
 * pauses the connected servers, goes to the Loading scene, loads the target behind it, activates
 * it and resumes the servers. The running routine, the waiting queue and the current scene
 * together decide what FinalScene and DrawGui answer.
 */
#include "shell/scenes/LoadingManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/immediate/Gui.h"
#include "foundation/DebugUtils.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/GameHubs.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"

namespace Torvane {

REGISTER(LoadingManager);

void LoadingManager::Describe(Fields& f) { f("debugLogColor", debugLogColor); }

void LoadingManager::WhenCreated() {
    // A scene whose name is not in Scenes leaves the current scene at its default, Loading.
    if (const auto scene = ParseEnum<Scenes>(SceneDirector::Current().ActiveScene()->Name())) SetCurrentScene(*scene);
}

void LoadingManager::SetCurrentScene(Scenes scene) {
    if (std::exchange(currentScene, scene) != scene) Log::Info(Line("CurrentScene changed to [{0}]", scene));
}

Scenes LoadingManager::FinalScene() const {
    // The newest request wins: with MainMenu loading and Login waiting, this gives Login.
    return !waitingScenes.empty() ? waitingScenes.back() : IsSceneLoading() ? currentLoadingScene : currentScene;
}

void LoadingManager::LoadScene(Scenes scene) {
    // The queue is tested too, because a load may have ended before Update started the next one; a
    // new request must not overtake those waiting.
    if (!IsSceneLoading() && waitingScenes.empty()) {
        loadingRoutine = StartRoutine(LoadThroughLoadingScene(scene));
    } else if (scene == currentLoadingScene && waitingScenes.empty()) {
        // A repeat is dropped only when nothing waits. If MainMenu is loading and Login waits,
        // another request for MainMenu is queued, since the application would otherwise end up in
        // Login.
        Log::Warning(Line("Scene [{0}] is already loading. Skipping loading request", scene));
    } else {
        Log::Warning(
            Line("Can't instant start loading scene [{0}] cause other scene loading process is running!", scene));
        Log::Info(Line("Enqueue loading scene [{0}]. Waiting while other loading process ends.", scene));
        waitingScenes.push_back(scene);
    }
}

void LoadingManager::Update() {
    if (IsSceneLoading() || waitingScenes.empty()) return;
    const Scenes next = waitingScenes.front();
    waitingScenes.pop_front();
    loadingRoutine = StartRoutine(LoadThroughLoadingScene(next));
}

// The figure belongs to a load through the loading scene. A hub that never loaded a scene still names the loading
// scene as its current one, and must not print its figure over whatever shows.
bool LoadingManager::DrawGui() const {
    return IsActiveAndEnabled() && IsSceneLoading() && currentScene == Scenes::Loading;
}

void LoadingManager::OnGui() {
    Gui::BeginArea({float(Screen::Width()) / 2, float(Screen::Height()) / 2, 400, 150});
    Gui::Label(FormatText("{0:0.00}%", progress), {}, {.fontSize = 30, .bold = true, .color = Colors::White});
    Gui::EndArea();
}

// The client and the server's name are taken by value, so the coroutine owns them while it is
// suspended.
template <class Client> Routine LoadingManager::SetPaused(Ref<Client> client, std::string server, bool paused) {
    if (!client->IsConnected()) co_return;
    Log::Info(
        Line(fmt::format("Send {} event to {} server and wait response", paused ? "pause" : "stop pause", server)));
    paused ? client->SendStartApplicationPause() : client->SendStopApplicationPause();
    // A lost connection also ends the wait, as its answer would never come and the load would
    // hang.
    co_await Until([&] { return !client->IsConnected() || client->IsPaused() == paused; });
}

Routine LoadingManager::SetServersPaused(bool paused) {
    const Ref<NetworkManager> network = GameNetwork();
    // The instance server is asked only after the master has answered or dropped out.
    Routine master = SetPaused(network->masterServerClient, "master", paused);
    co_await master;
    Routine instance = SetPaused(network->instanceServerClient, "instance", paused);
    co_await instance;
}

Routine LoadingManager::LoadThroughLoadingScene(Scenes scene) {
    // While activation is held back, 0.9 counts as fully loaded: an operation at 0.45 shows as 50,
    // and one at 0.9 as 100, which ends the loop below.
    constexpr float HeldProgress = 0.9f;
    currentLoadingScene = scene;
    Log::Info(Line("Start loading scene [{0}]", scene));
    Routine pause = SetServersPaused(true);
    co_await pause;

    Log::Info(Line("Start async loading scene [{0}]", Scenes::Loading));
    Shared<SceneOperation> operation = SceneDirector::Current().Load(EnumName(Scenes::Loading));
    co_await Until([&] { return operation->IsDone(); });
    // From here DrawGui may show the figure. The loop below sets progress before the routine next
    // suspends, so the previous load's 100 is not drawn.
    SetCurrentScene(Scenes::Loading);

    Log::Info(Line("Start async loading operation for scene [{0}]", scene));
    operation = SceneDirector::Current().Load(EnumName(scene));
    operation->allowActivation = false;
    while ((progress = Clamp01(operation->Progress() / HeldProgress) * 100) < 100) co_await NextFrame();
    // Set before activation, so the figure is gone and CurrentScene is right when the new scene
    // wakes. After a failed load the current scene stays Loading.
    if (!operation->HasFailed()) SetCurrentScene(scene);
    operation->allowActivation = true;
    // The scene comes alive at the start of a later frame, which may take long on a slow device: the servers must
    // not count that time as silence.
    co_await Until([&] { return operation->IsDone(); });

    // The routine counts as running until the servers have answered, so a waiting scene cannot
    // start its own pause in between.
    Routine resume = SetServersPaused(false);
    co_await resume;
    Log::Info(Line("Ending async loading operation for scene [{0}]", scene));
}

std::string LoadingManager::Line(std::string_view format, Scenes scene) const {
    return DebugUtils::AddColorTag("[LoadingManager] " + FormatText(format, EnumName(scene)), debugLogColor);
}

} // namespace Torvane
